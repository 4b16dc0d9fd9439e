#include "report/html_escape.h"

#include "library/code_page_1251.h"
#include "library/utf8.h"

namespace vmu {
namespace {

bool codePageHolds(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0x0410 && cp <= 0x044F)) {
        return true;
    }
    return CodePage1251::encode(Utf8::encodeCodePoint(cp)) != "?";
}

bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

void AppendHtmlText(std::string& page, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t start = i;
            const char32_t cp = Utf8::decodeAt(text, i);
            if (codePageHolds(cp)) {
                page.append(text.substr(start, i - start));
            } else {
                page.append("&#").append(std::to_string(static_cast<unsigned long>(cp))).push_back(';');
            }
            continue;
        }
        switch (c) {
        case '&':
            page.append("&amp;");
            break;
        case '<':
            page.append("&lt;");
            break;
        case '>':
            page.append("&gt;");
            break;
        case '"':
            page.append("&quot;");
            break;
        case '\'':
            page.append("&#39;");
            break;
        default:
            page.push_back(static_cast<char>(c));
            break;
        }
        ++i;
    }
}

std::string HtmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendHtmlText(out, text);
    return out;
}

void AppendUrlPath(std::string& page, std::string_view text, bool keepSeparators)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (unreserved(c) || (keepSeparators && (c == '/' || c == '\\'))) {
            page.push_back(ch);
        } else {
            page.push_back('%');
            page.push_back(kHex[c >> 4]);
            page.push_back(kHex[c & 0x0F]);
        }
    }
}

std::string UrlPath(std::string_view text, bool keepSeparators)
{
    std::string out;
    out.reserve(text.size());
    AppendUrlPath(out, text, keepSeparators);
    return out;
}

}  // namespace vmu
