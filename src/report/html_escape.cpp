#include "report/html_escape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "library/code_page_1251.h"
#include "library/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vmu {
namespace {

/// The entity of a markup character; empty for any other byte.
std::string_view entityOf(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return {};
    }
}

/// Appends an ASCII byte as character data: a markup character as its entity, any other as
/// it stands.
void appendAsciiText(std::string& page, char c)
{
    const std::string_view entity = entityOf(c);
    if (entity.empty()) {
        page.push_back(c);
    } else {
        page.append(entity);
    }
}

constexpr bool unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

using ByteTable = std::array<bool, 256>;

/// The bytes a link target keeps as they are: the unreserved ones, and with the separators.
constexpr ByteTable staying(bool keepSeparators)
{
    ByteTable table{};
    for (int b = 0; b < 256; ++b) {
        const auto c = static_cast<unsigned char>(b);
        table[c] = unreserved(c) || (keepSeparators && (c == '/' || c == '\\'));
    }
    return table;
}

constexpr ByteTable kStays = staying(false);
constexpr ByteTable kStaysWithSeparators = staying(true);

/// The bytes that become entities.
constexpr ByteTable kMarkup = [] {
    ByteTable table{};
    for (const char c : {'&', '<', '>', '"', '\''}) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

/// The characters of the code page's upper half, sorted.
const std::array<char32_t, 128>& upperHalf()
{
    static const std::array<char32_t, 128> table = [] {
        std::array<char32_t, 128> codePoints{};
        for (int b = 0x80; b < 0x100; ++b) {
            codePoints[static_cast<std::size_t>(b - 0x80)] =
                CodePage1251::codePointOf(static_cast<unsigned char>(b));
        }
        std::sort(codePoints.begin(), codePoints.end());
        return codePoints;
    }();
    return table;
}

bool codePageHolds(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0x0410 && cp <= 0x044F)) {
        return true;
    }
    return std::binary_search(upperHalf().begin(), upperHalf().end(), cp);
}

/// The code page byte of each character of U+0400..U+045F, 0 for one it cannot hold.
const std::array<unsigned char, 0x60>& cyrillicBytes()
{
    static const std::array<unsigned char, 0x60> table = [] {
        std::array<unsigned char, 0x60> bytes{};
        for (int b = 0x80; b < 0x100; ++b) {
            const char32_t cp = CodePage1251::codePointOf(static_cast<unsigned char>(b));
            if (cp >= 0x0400 && cp < 0x0460) {
                bytes[cp - 0x0400] = static_cast<unsigned char>(b);
            }
        }
        return bytes;
    }();
    return table;
}

/// AppendHtmlTextAsCodePage for a text of ASCII and the Cyrillic of U+0400..U+045F only (a
/// folder name, a contour's title), straight into the page; false, with the page as it was,
/// for any other text.
bool appendAsciiAndCyrillicAsCodePage(std::string& page, std::string_view utf8)
{
    const std::size_t mark = page.size();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80 && !kMarkup[c]) {
            // A run of ASCII that stays goes in at once.
            std::size_t end = i + 1;
            while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80 &&
                   !kMarkup[static_cast<unsigned char>(utf8[end])]) {
                ++end;
            }
            page.append(utf8.substr(i, end - i));
            i = end;
            continue;
        }
        if (c < 0x80) {
            appendAsciiText(page, static_cast<char>(c));
            ++i;
            continue;
        }
        const unsigned char next =
            i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        const char32_t cp = (static_cast<char32_t>(c & 0x1F) << 6) | (next & 0x3F);
        if ((c != 0xD0 && c != 0xD1) || (next & 0xC0) != 0x80 || cp >= 0x0460) {
            page.resize(mark);
            return false;
        }
        const unsigned char b = cyrillicBytes()[cp - 0x0400];
        if (b != 0) {
            page.push_back(static_cast<char>(b));
        } else {
            page.append("&#").append(std::to_string(static_cast<unsigned long>(cp))).push_back(';');
        }
        i += 2;
    }
    return true;
}

#if defined(__SSE2__)
/// Of sixteen bytes, those that are markup characters (all bits set) and the others (none).
__m128i markupBytes(__m128i block)
{
    const auto is = [block](char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
    return _mm_or_si128(
        _mm_or_si128(_mm_or_si128(is('&'), is('<')), _mm_or_si128(is('>'), is('"'))), is('\''));
}

/// Of sixteen bytes, those a link target keeps as they are (all bits set): the unreserved
/// characters, and with the separators "/" and "\". A byte outside ASCII compares as negative
/// and so falls in no range.
__m128i stayingBytes(__m128i block, bool keepSeparators)
{
    const auto is = [block](char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
    const auto within = [](__m128i bytes, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(low - 1))),
                             _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(high + 1))));
    };
    // With the case bit set, only the letters of either case fall in a to z.
    const __m128i letters = within(_mm_or_si128(block, _mm_set1_epi8(0x20)), 'a', 'z');
    __m128i stays = _mm_or_si128(letters, within(block, '0', '9'));
    stays = _mm_or_si128(
        stays, _mm_or_si128(_mm_or_si128(is('-'), is('.')), _mm_or_si128(is('_'), is('~'))));
    if (keepSeparators) {
        stays = _mm_or_si128(stays, _mm_or_si128(is('/'), is('\\')));
    }
    return stays;
}

/// Sixteen bytes of a text read at once: the first take of them are the text's (the rest lie
/// after it), and valid has a bit for each of those.
struct Block {
    __m128i bytes;
    std::size_t take;
    unsigned valid;
};

/// The block at p, of a text with left bytes from there, which may be read sixteen at a time.
Block loadBlock(const char* p, std::size_t left)
{
    const std::size_t take = std::min<std::size_t>(16, left);
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), take,
            take == 16 ? 0xFFFFu : (1u << take) - 1};
}

/// The bit of each of sixteen bytes whose high bit is set.
unsigned maskOf(__m128i bytes)
{
    return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}
#endif

/// Writes the entity of a markup character at out; returns its end.
char* writeEntity(char* out, char c)
{
    const std::string_view entity = entityOf(c);
    std::memcpy(out, entity.data(), entity.size());
    return out + entity.size();
}

/// The length of the run of bytes from i that the table passes.
std::size_t runEnd(std::string_view text, std::size_t i, const ByteTable& passes)
{
    while (i < text.size() && passes[static_cast<unsigned char>(text[i])]) {
        ++i;
    }
    return i;
}

/// Writes a link target's bytes at out, which has room for three bytes for each: those the
/// table passes as they are, every other percent-encoded. Returns the end.
char* writeUrlBytes(char* out, std::string_view text, const ByteTable& stays)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (stays[c]) {
            *out++ = ch;
        } else {
            out[0] = '%';
            out[1] = kHex[c >> 4];
            out[2] = kHex[c & 0x0F];
            out += 3;
        }
    }
    return out;
}

/// Appends the rest of a link target from i, whose first byte is encoded.
void appendUrlRest(std::string& page, std::string_view text, std::size_t i, const ByteTable& stays)
{
    // Written straight into room for the longest form (every byte encoded), then cut to
    // length: a Cyrillic name is encoded byte by byte.
    const std::size_t at = page.size();
    page.resize(at + 3 * (text.size() - i));
    char* const end = writeUrlBytes(page.data() + at, text.substr(i), stays);
    page.resize(static_cast<std::size_t>(end - page.data()));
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
                page.append("&#")
                    .append(std::to_string(static_cast<unsigned long>(cp)))
                    .push_back(';');
            }
            continue;
        }
        appendAsciiText(page, static_cast<char>(c));
        ++i;
    }
}

void AppendHtmlTextAsCodePage(std::string& page, std::string_view utf8)
{
    if (appendAsciiAndCyrillicAsCodePage(page, utf8)) {
        return;
    }
    std::string text;
    text.reserve(utf8.size() + 16);
    AppendHtmlText(text, utf8);
    page.append(CodePage1251::encode(text));
}

void AppendHtmlBytes(std::string& page, std::string_view codePageBytes)
{
    std::size_t i = 0;
    while (i < codePageBytes.size()) {
        // A run of bytes that stay goes in at once.
        std::size_t end = i;
        while (end < codePageBytes.size() &&
               !kMarkup[static_cast<unsigned char>(codePageBytes[end])]) {
            ++end;
        }
        page.append(codePageBytes.substr(i, end - i));
        if (end == codePageBytes.size()) {
            break;
        }
        // Only a markup character stops the run.
        appendAsciiText(page, codePageBytes[end]);
        i = end + 1;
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
    const ByteTable& stays = keepSeparators ? kStaysWithSeparators : kStays;
    const std::size_t run = runEnd(text, 0, stays);
    page.append(text.substr(0, run));
    if (run < text.size()) {
        appendUrlRest(page, text, run, stays);
    }
}

void AppendUrlPathOfBytes(std::string& page, std::string_view codePageBytes, bool keepSeparators)
{
    const ByteTable& stays = keepSeparators ? kStaysWithSeparators : kStays;
    // ASCII bytes are their own UTF-8 form: only a name outside ASCII is decoded.
    const std::size_t run = runEnd(codePageBytes, 0, stays);
    for (std::size_t i = run; i < codePageBytes.size(); ++i) {
        if (static_cast<unsigned char>(codePageBytes[i]) >= 0x80) {
            AppendUrlPath(page, CodePage1251::decode(codePageBytes), keepSeparators);
            return;
        }
    }
    page.append(codePageBytes.substr(0, run));
    if (run < codePageBytes.size()) {
        appendUrlRest(page, codePageBytes, run, stays);
    }
}

char* WriteHtmlBytes(char* out, std::string_view codePageBytes, const char* readableEnd)
{
    const char* const p = codePageBytes.data();
    const std::size_t n = codePageBytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time are stored as they are, up to the first markup character among
    // them, which goes in as its entity.
    while (i < n && readableEnd - (p + i) >= 16) {
        const Block block = loadBlock(p + i, n - i);
        const unsigned markup = maskOf(markupBytes(block.bytes)) & block.valid;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block.bytes);
        if (markup == 0) {
            out += block.take;
            i += block.take;
            continue;
        }
        const auto clean = static_cast<std::size_t>(std::countr_zero(markup));
        out = writeEntity(out + clean, p[i + clean]);
        i += clean + 1;
    }
#else
    static_cast<void>(readableEnd);
#endif
    for (; i < n; ++i) {
        const char ch = p[i];
        if (kMarkup[static_cast<unsigned char>(ch)]) {
            out = writeEntity(out, ch);
        } else {
            *out++ = ch;
        }
    }
    return out;
}

char* WriteUrlPathOfAsciiBytes(char* out, std::string_view codePageBytes, bool keepSeparators,
                               const char* readableEnd)
{
    const char* const p = codePageBytes.data();
    const std::size_t n = codePageBytes.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    // A file name is most often ASCII that stays as it is: sixteen bytes at a time are
    // checked and stored at once; a block with a byte to encode is left to the loop below.
    while (i < n && readableEnd - (p + i) >= 16) {
        const Block block = loadBlock(p + i, n - i);
        if ((maskOf(block.bytes) & block.valid) != 0) {
            return nullptr;
        }
        if ((maskOf(stayingBytes(block.bytes, keepSeparators)) & block.valid) != block.valid) {
            break;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block.bytes);
        out += block.take;
        i += block.take;
    }
#else
    static_cast<void>(readableEnd);
#endif
    const std::string_view rest = codePageBytes.substr(i);
    for (const char ch : rest) {
        if (static_cast<unsigned char>(ch) >= 0x80) {
            return nullptr;
        }
    }
    return writeUrlBytes(out, rest, keepSeparators ? kStaysWithSeparators : kStays);
}

std::string UrlPath(std::string_view text, bool keepSeparators)
{
    std::string out;
    out.reserve(text.size());
    AppendUrlPath(out, text, keepSeparators);
    return out;
}

}  // namespace vmu
