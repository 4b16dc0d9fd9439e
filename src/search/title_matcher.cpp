#include "search/title_matcher.h"

#include <algorithm>
#include <vector>

#include "library/code_page_1251.h"
#include "library/text.h"
#include "library/utf8.h"

namespace vmu {
namespace {

constexpr char32_t kYe = U'е';
constexpr char32_t kYo = U'ё';
constexpr char32_t kCapitalYe = U'Е';
constexpr char32_t kCapitalYo = U'Ё';

bool isYeOrYo(char32_t c)
{
    return c == kYe || c == kYo || c == kCapitalYe || c == kCapitalYo;
}

/// The letter е or ё that `spelling` is, in the letter case of `letter`.
char32_t spelledAs(char32_t letter, char32_t spelling)
{
    const bool yo = spelling == kYo || spelling == kCapitalYo;
    const bool capital = letter == kCapitalYe || letter == kCapitalYo;
    if (capital) {
        return yo ? kCapitalYo : kCapitalYe;
    }
    return yo ? kYo : kYe;
}

std::vector<char32_t> decode(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(Utf8::decodeAt(text, i));
    }
    return out;
}

std::string encode(const std::vector<char32_t>& text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char32_t c : text) {
        out += Utf8::encodeCodePoint(c);
    }
    return out;
}

// The upper case of every byte of code page 1251 as text::upper gives it for the byte's
// character, as a byte again; a byte whose upper case has no byte of its own is marked.
struct StoredUpperCase {
    unsigned char upper[256];
    bool exact[256];
    StoredUpperCase()
    {
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::string upperText = text::upper(CodePage1251::decode(one));
            const std::string again = CodePage1251::encode(upperText);
            exact[b] = again.size() == 1 && CodePage1251::decode(again) == upperText;
            upper[b] = exact[b] ? static_cast<unsigned char>(again[0]) : 0;
        }
    }
};

const StoredUpperCase& storedUpperCase()
{
    static const StoredUpperCase table;
    return table;
}

}  // namespace

std::string FoldYo(std::string_view text)
{
    // Both letters and both of their replacements take two bytes in UTF-8.
    static const std::string yo = Utf8::encodeCodePoint(kYo);
    static const std::string capitalYo = Utf8::encodeCodePoint(kCapitalYo);
    static const std::string ye = Utf8::encodeCodePoint(kYe);
    static const std::string capitalYe = Utf8::encodeCodePoint(kCapitalYe);
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        const std::string_view pair(out.data() + i, 2);
        if (pair == yo) {
            out.replace(i, 2, ye);
            ++i;
        } else if (pair == capitalYo) {
            out.replace(i, 2, capitalYe);
            ++i;
        }
    }
    return out;
}

TitleMatcher::TitleMatcher(std::string_view searchText, Yo yo)
    : m_searchText(searchText),
      m_isMask(TitleMask::isMask(searchText)),
      m_foldsYo(yo == Yo::AsYe),
      m_mask(m_isMask ? (m_foldsYo ? FoldYo(searchText) : std::string(searchText)) : std::string{}),
      m_fragment(m_isMask ? std::string{}
                          : text::upper(m_foldsYo ? FoldYo(searchText) : std::string(searchText)))
{
    if (!m_isMask && !m_foldsYo) {
        // The code page holds one byte for one character, so the fragment is within a
        // title's bytes exactly where its text is within the title's.
        m_storedFragment = CodePage1251::encode(m_fragment);
        m_fragmentStored = CodePage1251::decode(m_storedFragment) == m_fragment;
    }
}

bool TitleMatcher::matchesStored(std::string_view bytes) const
{
    if (m_foldsYo) {
        return matches(CodePage1251::decode(bytes));
    }
    if (m_isMask) {
        m_codePoints.clear();
        for (const char b : bytes) {
            m_codePoints.push_back(CodePage1251::codePointOf(static_cast<unsigned char>(b)));
        }
        return m_mask.matchesCodePoints(m_codePoints);
    }
    if (m_fragment.empty()) {
        return true;
    }
    const StoredUpperCase& table = storedUpperCase();
    m_upperBytes.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (!table.exact[b]) {
            return matches(CodePage1251::decode(bytes));
        }
        m_upperBytes[i] = static_cast<char>(table.upper[b]);
    }
    return m_fragmentStored && text::contains(m_upperBytes, m_storedFragment);
}

bool TitleMatcher::matches(std::string_view title) const
{
    if (!m_foldsYo) {
        if (m_isMask) {
            return m_mask.matches(title);
        }
        return m_fragment.empty() || text::contains(text::upper(title), m_fragment);
    }
    const std::string folded = FoldYo(title);
    if (m_isMask) {
        return m_mask.matches(folded);
    }
    return m_fragment.empty() || text::contains(FoldYo(text::upper(title)), m_fragment);
}

std::string TitleMatcher::respelledAfter(std::string_view title) const
{
    std::vector<char32_t> query = decode(m_searchText);
    const std::vector<char32_t> spelling = decode(title);
    // For every code point of the search text, the one of the title it matched, if any.
    std::vector<std::size_t> at(query.size(), TitleMask::kNotALiteral);
    if (m_isMask) {
        const std::optional<std::vector<std::size_t>> positions =
            m_mask.literalPositions(m_foldsYo ? FoldYo(title) : std::string(title));
        if (!positions) {
            return m_searchText;
        }
        at = *positions;
    } else {
        // Upper case and the folding both keep one code point for one, so the indexes of the
        // compared forms are those of the title and of the search text.
        const std::string upper = text::upper(title);
        const std::vector<char32_t> haystack = decode(m_foldsYo ? FoldYo(upper) : upper);
        const std::vector<char32_t> needle = decode(m_fragment);
        const auto found =
            std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
        if (found == haystack.end() || needle.size() != query.size()) {
            return m_searchText;
        }
        const auto start = static_cast<std::size_t>(found - haystack.begin());
        for (std::size_t i = 0; i < query.size(); ++i) {
            at[i] = start + i;
        }
    }
    for (std::size_t i = 0; i < query.size(); ++i) {
        if (at[i] < spelling.size() && isYeOrYo(query[i]) && isYeOrYo(spelling[at[i]])) {
            query[i] = spelledAs(query[i], spelling[at[i]]);
        }
    }
    return encode(query);
}

}  // namespace vmu
