/*
 * Checks the entry of one module as a piece that is made from its descriptor alone and put into a
 * page later. MakeModulePiece takes the descriptor in code page bytes; AppendModulePiece adds the
 * result to a page and carries the skip state from module to module through a reference. The
 * remaining tests hold AppendArchiveLink and AppendCountPhrase, which append code page bytes,
 * against the same output built from text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "library/code_page_1251.h"
#include "listing/module_summary.h"
#include "report/contour_section.h"
#include "report/html_escape.h"
#include "report/module_piece.h"

namespace vmu::test {
namespace {

struct SkipRow {
    const char* name;
    // Book lines put after a fixed header for module "M", which is not a Bible, so "FullName"
    // gives the names shown.
    const char* books;
    // Whether the module before this one ended on a skipped book.
    bool skipBefore;
    const char* links;
    // The state handed to the next module: that of the last "PathName" here, or skipBefore when
    // there is none.
    bool skipAfter;
};

void PrintTo(const SkipRow& row, std::ostream* out)
{
    *out << row.name;
}

class PieceInSkipState : public ::testing::TestWithParam<SkipRow> {};

// The same entry, made once, put in after a module whose last book was shown or skipped.
TEST_P(PieceInSkipState, GivesTheLinksTheSectionWouldAndLeavesItsState)
{
    const SkipRow& row = GetParam();
    const std::string descriptor = CodePage1251::encode(
        std::string("BibleName = M\r\nBible = N\r\nBookQty = 1\r\n") + row.books);
    // The skip state is no argument here, so one piece has to serve both cases. The final true
    // asks for the book form; the archive test further down passes false.
    const ModulePiece piece = MakeModulePiece(descriptor, "M", "", false, true);
    std::string page;
    bool skip = row.skipBefore;

    AppendModulePiece(page, piece, skip);

    EXPECT_EQ(CodePage1251::decode(page),
              std::string("M <i>(1 книга)</i>\r\n<blockquote>") + row.links + "</blockquote>");
    EXPECT_EQ(skip, row.skipAfter);
}

// The first two rows use the same lines and differ only in the state before them: "Имя" is written
// after a shown book and dropped after a skipped one, and a.htm then ends the skipping. In
// EndsSkipping the last path "0.b" opens no link and turns the state on. The last row shows the
// two encodings side by side, percent escapes in the target and HTML entities in the name.
INSTANTIATE_TEST_SUITE_P(
    Rows, PieceInSkipState,
    ::testing::Values(
        SkipRow{"NameFirstAfterAShownBook",
                "FullName = Имя\r\nPathName = a.htm\r\nFullName = А\r\n", false,
                "Имя | <a href=\"M\\a.htm\">А</a> | ", false},
        SkipRow{"NameFirstAfterASkippedBook",
                "FullName = Имя\r\nPathName = a.htm\r\nFullName = А\r\n", true,
                "<a href=\"M\\a.htm\">А</a> | ", false},
        SkipRow{"EndsSkipping", "PathName = a.htm\r\nFullName = А\r\nPathName = 0.b\r\n", false,
                "<a href=\"M\\a.htm\">А</a> | ", true},
        SkipRow{"NoPathNameKeepsASkip", "FullName = Имя\r\n", true, "", true},
        SkipRow{"NoPathNameKeepsNoSkip", "FullName = Имя\r\n", false, "Имя | ", false},
        SkipRow{"MarkupAndCyrillicFileName", "PathName = кн&<.htm\r\nFullName = \"<&>'\r\n", false,
                "<a href=\"M\\%D0%BA%D0%BD%26%3C.htm\">&quot;&lt;&amp;&gt;&#39;</a> | ", false}),
    [](const ::testing::TestParamInfo<SkipRow>& info) { return std::string(info.param.name); });

// Book lines cut as any descriptor line is: the key before the first "=", the value up to a
// second one, both without their blanks; a key must be the book key exactly.
INSTANTIATE_TEST_SUITE_P(
    OddLines, PieceInSkipState,
    ::testing::Values(
        SkipRow{"BlanksAroundKeyAndValue", "  PathName   =   a.htm  \r\n   FullName =  А  \r\n",
                false, "<a href=\"M\\a.htm\">А</a> | ", false},
        SkipRow{"ValueEndsAtASecondEquals", "PathName = a.htm=x\r\nFullName = Б=В\r\n", false,
                "<a href=\"M\\a.htm\">Б</a> | ", false},
        SkipRow{"LongValuesEndAtASecondEquals",
                "PathName = a-very-long-file-name.htm = x\r\n"
                "FullName = Имя очень длинной книги номер = 2\r\n",
                false,
                "<a href=\"M\\a-very-long-file-name.htm\">Имя очень длинной книги номер</a> | ",
                false},
        SkipRow{"EqualsAroundSixteenBytes",
                "PathName = 0123456789abcde=f\r\nFullName = 0123456789abcdef=g\r\n"
                "PathName = 0123456789abcdefg=h\r\nFullName = 0123456789abcdefgh\r\n",
                false,
                "<a href=\"M\\0123456789abcde\">0123456789abcdef</a> | "
                "<a href=\"M\\0123456789abcdefg\">0123456789abcdefgh</a> | ",
                false},
        SkipRow{"KeysThatOnlyBeginLikeBookKeys",
                "PathNameX = x.htm\r\npathname = y.htm\r\nPathName y.htm\r\nPathName = a.htm\r\n"
                "FullNames = Н\r\nFull Name = Н\r\nFullName = А\r\n",
                false, "<a href=\"M\\a.htm\">А</a> | ", false},
        SkipRow{"EmptyNameAndFileName", "PathName = a.htm\r\nFullName =\r\nPathName =\r\n", false,
                "<a href=\"M\\a.htm\"></a> | <a href=\"M\\\"></a> | ", false}),
    [](const ::testing::TestParamInfo<SkipRow>& info) { return std::string(info.param.name); });

TEST(ModulePiece, ArchiveFormIsTheHeadAndTheArchiveLinkWhateverTheSkipState)
{
    // The path "0.a" would turn skipping on in the book form. Here the books are not followed, so
    // the state must come out as it went in.
    const std::string descriptor = CodePage1251::encode(
        "BibleName = Синодальный\r\nBible = Y\r\nOldTestament = Y\r\nBookQty = 2\r\n"
        "PathName = 0.a\r\n");
    // Greek letters are not in the code page, so the link's text carries them as numeric
    // references, while the target has their UTF-8 bytes. Only "RST" is put in lower case: 917 is
    // still the capital epsilon.
    const ModulePiece piece = MakeModulePiece(descriptor, "Ελ & RST", "", false, false);
    for (const bool skipBefore : {false, true}) {
        std::string page;
        bool skip = skipBefore;
        AppendModulePiece(page, piece, skip);
        EXPECT_EQ(CodePage1251::decode(page),
                  "Синодальный <i>(ВЗ, 2 книги)</i>&nbsp; &nbsp; &nbsp; &nbsp; "
                  "<a href=\"%CE%95%CE%BB%20%26%20rst.zip\">&#917;&#955; &amp; rst.zip</a>");
        EXPECT_EQ(skip, skipBefore);
    }
}

// The archive link made from the archive's name as a text: the name in lower case with
// ".zip", percent-encoded as the target and escaped as the link's text.
std::string ArchiveLinkFromItsName(std::string_view name)
{
    // The archive name is made first and then used twice, once encoded as a target and once
    // escaped as text. The false has separators encoded as well.
    const std::string archive = ArchiveFileName(name);
    std::string link = "&nbsp; &nbsp; &nbsp; &nbsp; <a href=\"";
    AppendUrlPath(link, archive, false);
    link.append("\">");
    AppendHtmlTextAsCodePage(link, archive);
    link.append("</a>");
    return link;
}

TEST(AppendArchiveLink, IsTheLinkMadeFromTheArchiveNameForEveryKindOfName)
{
    // The names mix ASCII, letters inside and outside the code page, control characters, broken
    // UTF-8 and lengths of 256, 300 and 600. Both ways must agree on each, malformed bytes
    // included.
    for (const std::string& name :
         {std::string(), std::string("RST"), std::string("Ab Cd&Ef'G\"<H>~_-.9"),
          std::string("a/b\\c%"), std::string("\x01\x7F"), std::string(300, 'Q'),
          std::string(256, 'Z'), std::string(600, 'Z'), std::string("Синодальный ПЕРЕВОД"),
          std::string("ЁЖИК Ђ Ѝ ѐ Ў Џ"), std::string("Mixed Ёж é"), std::string("Ґрунт"),
          std::string("bad \xC3 utf"), std::string("cut \xD0"), std::string("\xD1\xA0")}) {
        std::string page = "<p>";
        AppendArchiveLink(page, name);
        EXPECT_EQ(page, "<p>" + ArchiveLinkFromItsName(name)) << name;
    }
}

TEST(AppendCountPhrase, IsTheCountPhraseInCodePageBytes)
{
    // The Russian ending depends on the last digits of the number, as in 1 слово, 3 слова, 0 слов.
    // This range runs through every pair of last digits, with both signs and with one to four
    // digits.
    for (std::int64_t n = -1200; n <= 1200; ++n) {
        for (const std::uint8_t kind : {0, 1}) {
            std::string page = "x";
            AppendCountPhrase(page, static_cast<std::int32_t>(n), kind);
            EXPECT_EQ(page,
                      "x" + CodePage1251::encode(CountPhrase(static_cast<std::int32_t>(n), kind)));
        }
    }
    // The smallest 32-bit value has no positive counterpart in its type, so code that simply
    // negated it to get the digits would overflow.
    for (const std::int32_t n :
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
        std::string page;
        AppendCountPhrase(page, n, 1);
        EXPECT_EQ(page, CodePage1251::encode(CountPhrase(n, 1))) << n;
    }
}

}  // namespace
}  // namespace vmu::test
