/*
 * Makes folder, file and short names out of UTF-8 titles. A phrase is split at spaces, its words
 * are stripped to name-safe characters, and minor words are dropped or left uncounted. Letters are
 * cut by character rather than by byte, since a Cyrillic letter takes two bytes.
 */
#include "tools/sample_names.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "library/text.h"
#include "library/utf8.h"

namespace vmu::sample {
namespace {

// Words that carry no meaning of their own in a title and so give no initial.
// clang-format off
constexpr std::string_view kMinorWords[] = {
    "о", "об", "на", "в", "во", "и", "к", "с", "по", "of", "the", "on", "in", "a", "by",
    "to", "for", "and",
};
// clang-format on

std::vector<std::string_view> wordsOf(std::string_view phrase)
{
    // The words are views into the phrase, which must outlive them. Runs of spaces give no empty
    // words.
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < phrase.size()) {
        std::size_t end = phrase.find(' ', start);
        if (end == std::string_view::npos) {
            end = phrase.size();
        }
        if (end > start) {
            words.push_back(phrase.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

bool isMinorWord(std::string_view word)
{
    // Lowered first, so that "The" at the start of a title matches "the".
    const std::string lowered = text::lower(word);
    return std::find(std::begin(kMinorWords), std::end(kMinorWords), lowered) !=
           std::end(kMinorWords);
}

}  // namespace

std::string capitalized(std::string_view word)
{
    // The offset where the second character starts, so that a multi-byte first letter goes to
    // upper whole.
    const std::size_t first = Utf8::offsetOf(word, 1);
    return text::upper(word.substr(0, first)) + std::string(word.substr(first));
}

std::string nameSafe(std::string_view word)
{
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        // A byte from 0x80 up starts a multi-byte character; decodeAt moves i past it, and its
        // bytes are copied unchanged. ASCII punctuation and spaces are dropped, so "John's"
        // becomes "Johns".
        if (c >= 0x80) {
            const std::size_t start = i;
            Utf8::decodeAt(word, i);
            out.append(word.substr(start, i - start));
            continue;
        }
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
            c == '-') {
            out.push_back(static_cast<char>(c));
        }
        ++i;
    }
    return out;
}

std::string leadingWords(std::string_view phrase, std::string_view separator, int count)
{
    std::string out;
    int meaningful = 0;
    for (std::string_view raw : wordsOf(phrase)) {
        const std::string word = nameSafe(raw);
        // A one-word name must not be a minor word: with count 1, "The Psalms" gives "Psalms".
        if (word.empty() || word == "-" || (count == 1 && isMinorWord(word))) {
            continue;
        }
        if (!out.empty()) {
            out.append(separator);
        }
        out += word;
        // Minor words are kept but not counted: "Notes on the Psalms" with count 2 and a space
        // stays whole, because "Psalms" is the second meaningful word.
        if (!isMinorWord(word) && ++meaningful == count) {
            break;
        }
    }
    return out;
}

std::string initialsOf(std::string_view title)
{
    std::string out;
    std::size_t count = 0;
    std::string first;
    for (std::string_view raw : wordsOf(title)) {
        const std::string word = nameSafe(raw);
        if (word.empty() || word == "-" || isMinorWord(word)) {
            continue;
        }
        if (first.empty()) {
            first = word;
        }
        if (count < 5) {
            out += text::upper(word.substr(0, Utf8::offsetOf(word, 1)));
            ++count;
        }
    }
    // A single initial says too little, so the first word's first three characters are used:
    // "Concordance" gives "Con", while "Notes on the Psalms" gives "NP".
    if (count < 2) {
        return capitalized(first.substr(0, Utf8::offsetOf(first, 3)));
    }
    return out;
}

std::string_view separatorFor(std::string_view base)
{
    if (base.find(' ') != std::string_view::npos) {
        return " ";
    }
    // Counted in characters, not bytes. With the number 2, "RST" becomes "RST2" and "Genesis"
    // becomes "Genesis-2".
    return Utf8::length(base) <= 5 ? "" : "-";
}

std::string zeroPadded(int number, int width)
{
    std::string digits = std::to_string(number);
    // A number already wide enough is left whole: at width 3, 7 gives "007" and 1234 stays "1234".
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return digits;
}

int digitsOf(int number)
{
    // Starts at 1 so that 0 counts as one digit; 120 is divided twice and gives 3.
    int digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

}  // namespace vmu::sample
