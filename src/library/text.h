#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "library/processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vmu {

/// The text conventions of the host's files: lines cut at CR LF, blanks are spaces only,
/// upper case by the Russian and Latin letter-case rules.
namespace text {

inline constexpr std::string_view kCrLf = "\r\n";

/// Pieces between CR LF pairs; a text that ends in CR LF gives an empty last piece,
/// and an empty text gives no piece at all.
std::vector<std::string> splitLines(std::string_view text);
/// The same, as views into the text.
std::vector<std::string_view> splitLineViews(std::string_view text);

/// The CR LF pairs of a text in order, each given by the position of its CR. A line walk
/// stops at each of them; sixteen bytes are looked at a time where the processor allows it,
/// as a descriptor's lines are short and a search started per line costs more than its bytes.
class CrLfFinder {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit CrLfFinder(std::string_view text) : m_text(text) {}

    /// The position of the next pair's CR, or kNone after the last.
    std::size_t next()
    {
#if defined(__SSE2__)
        const char* const p = m_text.data();
        const std::size_t n = m_text.size();
        while (m_mask == 0) {
            if (m_at + 16 > n) {
                return nextOneByOne();
            }
            // A pair ends at an LF whose byte before is a CR: the sixteen bytes from m_at
            // and the sixteen bytes one before them, compared at once.
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m_at));
            const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + m_at - 1));
            m_mask = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(here, _mm_set1_epi8('\n')),
                                                _mm_cmpeq_epi8(before, _mm_set1_epi8('\r')))));
            m_base = m_at;
            m_at += 16;
        }
        const std::size_t lf = m_base + static_cast<std::size_t>(std::countr_zero(m_mask));
        m_mask &= m_mask - 1;
        return lf - 1;
#else
        return nextOneByOne();
#endif
    }

private:
    std::size_t nextOneByOne()
    {
        const char* const p = m_text.data();
        for (; m_at < m_text.size(); ++m_at) {
            if (p[m_at] == '\n' && p[m_at - 1] == '\r') {
                return m_at++ - 1;
            }
        }
        return kNone;
    }

    std::string_view m_text;
    /// The next byte to look at as the LF of a pair (the first can only be a CR's).
    std::size_t m_at = 1;
    std::size_t m_base = 0;
    unsigned m_mask = 0;
};

/// Calls visit with each piece splitLineViews gives, in order, as views into the text, without
/// building their vector: the pass every descriptor of a listing or a contents page goes by.
template <typename Visit>
void forEachLineView(std::string_view text, Visit&& visit)
{
    if (text.empty()) {
        return;
    }
    CrLfFinder pairs(text);
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = pairs.next();
        const std::size_t end = cr == CrLfFinder::kNone ? text.size() : cr;
        visit(std::string_view(text.data() + start, end - start));
        if (cr == CrLfFinder::kNone) {
            return;
        }
        start = cr + 2;
    }
}

/// Where the line that starts at from ends: the first CR LF pair at or after it, else the
/// text's end.
inline std::size_t lineEndFrom(std::string_view text, std::size_t from)
{
    const char* const p = text.data();
    const char* const end = p + text.size();
    const char* at = p + from;
    for (;;) {
        const auto* cr =
            static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
        if (cr == nullptr) {
            return text.size();
        }
        if (cr + 1 < end && cr[1] == '\n') {
            return static_cast<std::size_t>(cr - p);
        }
        at = cr + 1;
    }
}

/// Whether a line that begins with the byte is one that forEachLineNotLeadingWith passes over:
/// the byte, with the bit 0x20 set, is one of Skipped.
template <char... Skipped>
bool leadsSkippedLine(char first)
{
    const auto folded = static_cast<char>(first | 0x20);
    return ((folded == Skipped) || ...);
}

#if defined(VMU_AVX2_SCANS)
/// The blocks of forEachLineNotLeadingWith for a processor with AVX2, thirty-two places at a
/// time from the text's second byte. Gives where it stopped.
template <char... Skipped, typename VisitFrom>
__attribute__((target("avx2"))) std::size_t visitLinesNotLeadingWithAvx2(const char* p,
                                                                         std::size_t n,
                                                                         VisitFrom& visitFrom)
{
    const __m256i lfs = _mm256_set1_epi8('\n');
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    std::size_t at = 1;
    for (; at + 33 <= n; at += 32) {
        const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at));
        const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at + 1));
        const __m256i folded = _mm256_or_si256(next, caseBit);
        __m256i skipped = _mm256_setzero_si256();
        ((skipped = _mm256_or_si256(skipped, _mm256_cmpeq_epi8(folded, _mm256_set1_epi8(Skipped)))),
         ...);
        const __m256i wanted = _mm256_andnot_si256(skipped, _mm256_cmpeq_epi8(here, lfs));
        for (auto mask = static_cast<std::uint32_t>(_mm256_movemask_epi8(wanted)); mask != 0;
             mask &= mask - 1) {
            const std::size_t lf = at + static_cast<std::size_t>(std::countr_zero(mask));
            if (p[lf - 1] == '\r') {
                visitFrom(lf + 1);
            }
        }
    }
    return at;
}
#endif

/// Calls visit, in order, with the first line forEachLineView gives and with each other one
/// whose first byte, with the bit 0x20 set, is none of Skipped (each a byte that has the bit:
/// a lower-case letter for that letter in either case); a few other lines may come too, so
/// visit makes its own test. A reader of a few keys so passes over the many lines of a long
/// descriptor that begin otherwise (its book lines) by their first byte, found in blocks of
/// bytes, without finding where each ends.
template <char... Skipped, typename Visit>
void forEachLineNotLeadingWith(std::string_view text, Visit&& visit)
{
    static_assert((((static_cast<unsigned char>(Skipped) & 0x20) != 0) && ...));
    const char* const p = text.data();
    const std::size_t n = text.size();
    if (n == 0) {
        return;
    }
    const auto visitFrom = [&](std::size_t start) {
        visit(std::string_view(p + start, lineEndFrom(text, start) - start));
    };
    visitFrom(0);
    // The LFs from the second byte on: a line starts after each one that ends a CR LF.
    std::size_t at = 1;
#if defined(VMU_AVX2_SCANS)
    if (ProcessorHasAvx2()) {
        at = visitLinesNotLeadingWithAvx2<Skipped...>(p, n, visitFrom);
    }
#endif
#if defined(__SSE2__)
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i caseBit = _mm_set1_epi8(0x20);
    for (; at + 17 <= n; at += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 1));
        const __m128i folded = _mm_or_si128(next, caseBit);
        __m128i skipped = _mm_setzero_si128();
        ((skipped = _mm_or_si128(skipped, _mm_cmpeq_epi8(folded, _mm_set1_epi8(Skipped)))), ...);
        const __m128i wanted = _mm_andnot_si128(skipped, _mm_cmpeq_epi8(here, lfs));
        for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(wanted)); mask != 0;
             mask &= mask - 1) {
            const std::size_t lf = at + static_cast<std::size_t>(std::countr_zero(mask));
            if (p[lf - 1] == '\r') {
                visitFrom(lf + 1);
            }
        }
    }
#endif
    for (; at + 1 < n; ++at) {
        if (p[at] == '\n' && p[at - 1] == '\r' && !leadsSkippedLine<Skipped...>(p[at + 1])) {
            visitFrom(at + 1);
        }
    }
}

/// The number of pieces splitLineViews gives, counted on the bytes.
std::size_t lineCount(std::string_view text);
/// The lines joined with CR LF between them.
std::string joinLines(const std::vector<std::string>& lines);

/// Removes leading and trailing space characters (tabs stay).
inline std::string_view trimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(begin, end - begin);
}
/// Removes every space character.
std::string removeBlanks(std::string_view text);
/// Whether the blank-free upper case form of the text (every space removed, then upper case)
/// contains the pattern, which is upper-case ASCII without spaces. The form is not built:
/// this is the test every listing makes of every descriptor.
bool containsBlankFreeUpper(std::string_view text, std::string_view pattern);
/// Upper case of Latin and Cyrillic letters; every other character stays.
std::string upper(std::string_view text);
/// Lower case of Latin and Cyrillic letters.
std::string lower(std::string_view text);
char32_t upperCodePoint(char32_t cp);
char32_t lowerCodePoint(char32_t cp);
/// The upper case of an ASCII letter; every other byte as it is. No character outside ASCII
/// has an ASCII upper case, so a key or pattern of ASCII is compared in any letter case by this
/// on the bytes as they stand, in UTF-8 or in the code page.
inline char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}
inline bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool contains(std::string_view text, std::string_view part);
/// Whether the text contains the part, letter case ignored.
bool containsNoCase(std::string_view text, std::string_view part);
/// Whether the text begins with the prefix, letter case ignored.
bool startsWithNoCase(std::string_view text, std::string_view prefix);
/// Replaces every occurrence of one text by another.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace text
}  // namespace vmu
