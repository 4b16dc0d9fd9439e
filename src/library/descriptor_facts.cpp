#include "library/descriptor_facts.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "library/processor.h"
#include "library/text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vmu {
namespace {

constexpr std::string_view kTitleKey = "biblename";
constexpr std::string_view kObsoleteLine = "\r\nCathegories";
// The Bible lines: "\r\nBIBLE=Y\r\n" and "\r\nBIBLE=N\r\n", this key and a letter.
constexpr std::string_view kBibleKey = "\r\nBIBLE=";
constexpr std::string_view kCathegories = "\r\nCATHEGORIES=";
constexpr std::string_view kCategories = "\r\nCATEGORIES=";

// Where the pattern (upper case, no spaces) ends when it stands at the start, as
// text::containsBlankFreeUpper matches it from there: spaces before each of its characters
// skipped. npos when it does not stand there.
std::size_t matchedBlankFreeUntil(std::string_view text, std::size_t start,
                                  std::string_view pattern)
{
    std::size_t at = start;
    for (const char wanted : pattern) {
        while (at < text.size() && text[at] == ' ') {
            ++at;
        }
        if (at == text.size() || text::upperAscii(text[at]) != wanted) {
            return std::string_view::npos;
        }
        ++at;
    }
    return at;
}

// "BibleName" is Latin, and upper-casing never turns another letter into a Latin one, so a
// byte-wise comparison that folds only Latin letters is the any-case comparison.
bool beginsWithTitleKey(std::string_view line)
{
    if (line.size() < kTitleKey.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kTitleKey.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != kTitleKey[i]) {
            return false;
        }
    }
    return true;
}

// The title of the line that starts at start, when it is the title line.
std::optional<std::string_view> titleAt(std::string_view text, std::size_t start)
{
    if (start > text.size() || !beginsWithTitleKey(text.substr(start))) {
        return std::nullopt;
    }
    const std::size_t end = text.find(text::kCrLf, start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return line;
    }
    const std::size_t next = line.find('=', eq + 1);
    return text::trimBlanks(line.substr(
        eq + 1, next == std::string_view::npos ? std::string_view::npos : next - eq - 1));
}

#if !defined(__SSE2__)
// The high bit of every byte of the word that equals c, and no other bit.
std::uint64_t bytesEqual(std::uint64_t word, char c)
{
    constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7fULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((x & kLows) + kLows) | x | kLows);
}
#endif

// Looks at the line after the CR at cr: every pattern but the title's begins with a CR, and
// the title's line follows a CR LF (or starts the text). Only a line whose first character
// after the CR LF (spaces skipped, as the patterns skip them) can begin a pattern is tried.
void visitCr(std::string_view bytes, std::size_t cr, DescriptorFacts& facts)
{
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = cr + 1;
    if (at + 1 < size && data[at] == '\n') {
        const char first = data[at + 1];
        if (first != 'B' && first != 'b' && first != 'C' && first != 'c' && first != ' ') {
            // The usual line, which no pattern begins: a CR LF and another character.
            return;
        }
        if (!facts.title && (first == 'B' || first == 'b')) {
            facts.title = titleAt(bytes, at + 1);
        }
        if (first == 'C' && !facts.obsoleteLine &&
            bytes.compare(cr, kObsoleteLine.size(), kObsoleteLine) == 0) {
            facts.obsoleteLine = true;
        }
    } else if (at < size && data[at] == '\n' && !facts.title) {
        facts.title = titleAt(bytes, at + 1);
    }
    while (at < size && data[at] == ' ') {
        ++at;
    }
    if (at >= size || data[at] != '\n') {
        return;
    }
    ++at;
    while (at < size && data[at] == ' ') {
        ++at;
    }
    const char first = at < size ? text::upperAscii(data[at]) : '\0';
    if (first == 'B') {
        // The two Bible lines share all but their letter: the common part is matched once.
        const std::size_t end = matchedBlankFreeUntil(bytes, cr, kBibleKey);
        if (end != std::string_view::npos) {
            std::size_t letter = end;
            while (letter < size && data[letter] == ' ') {
                ++letter;
            }
            const char answer = letter < size ? text::upperAscii(data[letter]) : '\0';
            if ((answer == 'Y' || answer == 'N') &&
                matchedBlankFreeUntil(bytes, letter + 1, text::kCrLf) != std::string_view::npos) {
                (answer == 'Y' ? facts.bibleYes : facts.bibleNo) = true;
            }
        }
    } else if (first == 'C' && !facts.categoriesLine) {
        facts.categoriesLine =
            matchedBlankFreeUntil(bytes, cr, kCathegories) != std::string_view::npos ||
            matchedBlankFreeUntil(bytes, cr, kCategories) != std::string_view::npos;
    }
}

// Every pattern's line runs from a CR through blanks to a LF, and then through blanks to its
// first letter, a B or a C: so only a LF before a blank, a B or a C (either case) can be part
// of one, and the CR is found from it by going back over the blanks. Each CR has one LF that
// way, so each line is looked at once, and in the order of the text.
void visitLf(std::string_view bytes, std::size_t lf, DescriptorFacts& facts)
{
    std::size_t cr = lf;
    while (cr > 0 && bytes[cr - 1] == ' ') {
        --cr;
    }
    if (cr > 0 && bytes[cr - 1] == '\r') {
        visitCr(bytes, cr - 1, facts);
    }
}

#if defined(VMU_AVX2_SCANS)
// The bytes that the scan below visits, 64 at a time, for a processor that has AVX2: the bars,
// and the LFs before a blank, a B or a C (either case). Gives where it stopped: fewer than 65
// bytes are left there.
template <typename Visit>
__attribute__((target("avx2"))) std::size_t visitBlocksAvx2(const char* data, std::size_t size,
                                                            Visit& visit)
{
    const __m256i lfs = _mm256_set1_epi8('\n');
    const __m256i bars = _mm256_set1_epi8('|');
    const __m256i caseBit = _mm256_set1_epi8(0x20);
    const __m256i bs = _mm256_set1_epi8('b');
    const __m256i cs = _mm256_set1_epi8('c');
    // A blank with the case bit set is itself.
    const __m256i blanks = _mm256_set1_epi8(' ');
    // Written out for each half rather than in a helper, which would not be compiled for AVX2.
    std::size_t at = 0;
    for (; at + 64 + 1 <= size; at += 64) {
        const __m256i here0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at));
        const __m256i next0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 1));
        const __m256i here1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 32));
        const __m256i next1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + at + 33));
        const __m256i folded0 = _mm256_or_si256(next0, caseBit);
        const __m256i folded1 = _mm256_or_si256(next1, caseBit);
        const __m256i begins0 = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(folded0, bs), _mm256_cmpeq_epi8(folded0, cs)),
            _mm256_cmpeq_epi8(folded0, blanks));
        const __m256i begins1 = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(folded1, bs), _mm256_cmpeq_epi8(folded1, cs)),
            _mm256_cmpeq_epi8(folded1, blanks));
        const __m256i wanted0 =
            _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(here0, lfs), begins0),
                            _mm256_cmpeq_epi8(here0, bars));
        const __m256i wanted1 =
            _mm256_or_si256(_mm256_and_si256(_mm256_cmpeq_epi8(here1, lfs), begins1),
                            _mm256_cmpeq_epi8(here1, bars));
        std::uint64_t found =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(wanted0)) |
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(wanted1)))
             << 32);
        for (; found != 0; found &= found - 1) {
            visit(at + static_cast<std::size_t>(std::countr_zero(found)));
        }
    }
    return at;
}
#endif

}  // namespace

DescriptorFacts ScanDescriptor(std::string_view bytes)
{
    DescriptorFacts facts;
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    facts.title = titleAt(bytes, 0);
    std::size_t firstBar = std::string_view::npos;
    std::size_t lastBar = 0;
    const auto visit = [&](std::size_t at) {
        if (data[at] == '\n') {
            visitLf(bytes, at, facts);
        } else {
            firstBar = std::min(firstBar, at);
            lastBar = at;
        }
    };
    // A block of bytes at a time: a mask of the LFs and bars among them that visitLf and the
    // bars want, each visited in turn. Descriptor lines are short, so this is much less work
    // than a search call per line; and a LF's next byte alone tells whether its line is one
    // to look at, where a CR's would take two.
    std::size_t at = 0;
#if defined(VMU_AVX2_SCANS)
    if (size >= 65 && ProcessorHasAvx2()) {
        at = visitBlocksAvx2(data, size, visit);
    }
#endif
#if defined(__SSE2__)
    // The same bytes as the AVX2 blocks, 16 at a time; the byte after the block is read with it.
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i blanks = _mm_set1_epi8(' ');
    const __m128i bars = _mm_set1_epi8('|');
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i bs = _mm_set1_epi8('b');
    const __m128i cs = _mm_set1_epi8('c');
    const auto load = [data](std::size_t from) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    };
    for (; at + 16 + 1 <= size; at += 16) {
        const __m128i here = load(at);
        const __m128i folded = _mm_or_si128(load(at + 1), caseBit);
        const __m128i begins =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(folded, bs), _mm_cmpeq_epi8(folded, cs)),
                         _mm_cmpeq_epi8(folded, blanks));
        const __m128i wanted = _mm_or_si128(_mm_and_si128(_mm_cmpeq_epi8(here, lfs), begins),
                                            _mm_cmpeq_epi8(here, bars));
        for (auto found = static_cast<std::uint32_t>(_mm_movemask_epi8(wanted)); found != 0;
             found &= found - 1) {
            visit(at + static_cast<std::size_t>(std::countr_zero(found)));
        }
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + at, sizeof word);
            for (std::uint64_t found = bytesEqual(word, '\n') | bytesEqual(word, '|'); found != 0;
                 found &= found - 1) {
                visit(at + static_cast<std::size_t>(std::countr_zero(found) / 8));
            }
        }
    }
#endif
    // The rest, every LF visited: visitLf tells which lines count.
    for (; at < size; ++at) {
        if (data[at] == '\n' || data[at] == '|') {
            visit(at);
        }
    }
    if (firstBar != std::string_view::npos && lastBar > firstBar) {
        facts.bars = bytes.substr(firstBar, lastBar - firstBar + 1);
    }
    return facts;
}

std::optional<std::string_view> DescriptorTitle(std::string_view descriptor)
{
    std::size_t start = 0;
    while (start <= descriptor.size()) {
        if (std::optional<std::string_view> title = titleAt(descriptor, start)) {
            return title;
        }
        const std::size_t end = descriptor.find(text::kCrLf, start);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + text::kCrLf.size();
    }
    return std::nullopt;
}

}  // namespace vmu
