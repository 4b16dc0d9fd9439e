/*
 * Checks how text is escaped for HTML and how link targets are percent-encoded. Tables of expected
 * results pin down HtmlText and UrlPath. The forms that append to a string in code page bytes, and
 * the writers that fill a raw buffer, are then compared with simpler forms instead of with
 * literals, so a change to the escaping rules has to be made in every form alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "library/code_page_1251.h"
#include "report/html_escape.h"

namespace vmu {
namespace {

TEST(HtmlText, EscapesTheMarkupCharactersAndKeepsEverythingElse)
{
    // The input is taken as plain text, not as markup: "&amp;" becomes "&amp;amp;". Escaping a
    // text twice therefore changes what the reader sees, and callers must do it once.
    const struct {
        const char* text;
        const char* escaped;
    } rows[] = {
        {"", ""},
        {"Sample Bible", "Sample Bible"},
        {"Толковая Библия (1 книга)", "Толковая Библия (1 книга)"},
        {"<script>alert('x')</script>", "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"},
        {"Fish & \"Chips\"", "Fish &amp; &quot;Chips&quot;"},
        {"&amp;", "&amp;amp;"},
        {"Ёё «цитата» — №1", "Ёё «цитата» — №1"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(HtmlText(row.text), row.escaped) << row.text;
    }
}

TEST(HtmlText, CharactersTheCodePageCannotHoldBecomeNumericReferences)
{
    // Greek alpha, a Hebrew letter and an emoji would turn into "?" on disk.
    EXPECT_EQ(HtmlText("α א 😀"), "&#945; &#1488; &#128512;");
    // The reference is plain ASCII and passes through the code page unchanged, while "Ёж" has
    // bytes of its own there.
    EXPECT_EQ(CodePage1251::encode(HtmlText("Ёж α")), CodePage1251::encode("Ёж &#945;"));
}

TEST(UrlPath, KeepsUnreservedCharactersAndEncodesEveryOtherByteOfTheUtf8)
{
    // Letters, digits and "-", ".", "_", "~" stay. With keepSeparators false a slash and a
    // backslash are encoded too, so "a/b\c" turns into the single name "a%2Fb%5Cc". Each Cyrillic
    // letter gives two escapes, one for each UTF-8 byte.
    const struct {
        const char* text;
        bool keepSeparators;
        const char* encoded;
    } rows[] = {
        {"gen.htm", true, "gen.htm"},
        {"A-Z_a~z.0-9", false, "A-Z_a~z.0-9"},
        {"my file #1?.htm", true, "my%20file%20%231%3F.htm"},
        {"100%\"'<>&", false, "100%25%22%27%3C%3E%26"},
        {"Книга", false, "%D0%9A%D0%BD%D0%B8%D0%B3%D0%B0"},
        {"sub/dir\\file.htm", true, "sub/dir\\file.htm"},
        {"a/b\\c", false, "a%2Fb%5Cc"},
        {"javascript:alert(1)", false, "javascript%3Aalert%281%29"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(UrlPath(row.text, row.keepSeparators), row.encoded) << row.text;
    }
}

TEST(HtmlTextAsCodePage, IsTheEscapedTextInCodePageBytesForEveryKindOfText)
{
    // Besides whole texts there are broken ones, such as a lead byte at the end or before an ASCII
    // character. The direct way must treat them just as escaping first and encoding afterwards
    // does.
    for (const std::string text :
         {"", "Abc & <d> \"e\" 'f'", "Синодальный ПЕРЕВОД ёЁ", "Ђђ Ѝ ѐ ѝ Ў ў Џ", "Ґ ґ and é ü",
          "truncated \xD0", "\xD0 lead before ASCII", "\xD1\xA0 beyond", "\xC3\xA9\xD0\x90",
          "\x01\x7F tail"}) {
        std::string page = "<p>";
        AppendHtmlTextAsCodePage(page, text);
        EXPECT_EQ(page, "<p>" + CodePage1251::encode(HtmlText(text))) << text;
    }
}

// The block writers store sixteen bytes at a time: every length around a block's, every
// position of a byte to escape or encode, and a text that ends where reading must stop.
TEST(BlockWriters, WriteWhatTheAppendingFormsAppendAtEveryLengthAndPosition)
{
    const std::string specials[] = {"&", "\"", "'", " ", "%", "/", "\\", "~", "\xC0", "\x7F"};
    for (std::size_t length = 0; length <= 40; ++length) {
        for (std::size_t at = 0; at <= length; ++at) {
            for (const std::string& special : specials) {
                std::string text(length, 'a');
                for (std::size_t i = 0; i < length; ++i) {
                    // The filler holds only characters that neither HTML nor a link target
                    // changes, so any difference comes from the one special byte put in below.
                    // When at equals length, none is put in.
                    text[i] = "Az09-._~"[i % 8];
                }
                if (at < length) {
                    text.replace(at, 1, special);
                }
                for (const bool slack : {false, true}) {
                    // The text alone in an allocation of its size (a read past it is caught
                    // under the address sanitizer), or followed by more readable bytes.
                    const std::string source =
                        slack ? text + "\r\nFullName = <more> & \"more\"" : text;
                    const std::vector<char> stored(source.begin(), source.end());
                    const std::string_view bytes(stored.data(), text.size());
                    const char* const readableEnd = stored.data() + stored.size();
                    const std::string label = text + (slack ? " (with bytes after)" : "");

                    std::string expected;
                    AppendHtmlBytes(expected, bytes);
                    // The writer gets a buffer of WrittenRoom bytes and returns the end of what it
                    // wrote, which cuts the string to size. A "#" left in the result would betray
                    // an end placed too far.
                    std::string written(WrittenRoom(bytes.size()), '#');
                    written.resize(static_cast<std::size_t>(
                        WriteHtmlBytes(written.data(), bytes, readableEnd) - written.data()));
                    EXPECT_EQ(written, expected) << label;

                    for (const bool separators : {false, true}) {
                        std::string target(WrittenRoom(bytes.size()), '#');
                        char* const end =
                            WriteUrlPathOfAsciiBytes(target.data(), bytes, separators, readableEnd);
                        // For a byte outside ASCII this writer gives nullptr instead of an end.
                        // The byte is in the text only when at is below length; otherwise the text
                        // is plain ASCII and must succeed.
                        if (special == "\xC0" && at < length) {
                            EXPECT_EQ(end, nullptr) << label;
                            continue;
                        }
                        ASSERT_NE(end, nullptr) << label;
                        target.resize(static_cast<std::size_t>(end - target.data()));
                        std::string url;
                        AppendUrlPathOfBytes(url, bytes, separators);
                        EXPECT_EQ(target, url) << label;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace vmu
