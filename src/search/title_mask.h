#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vmu {

/// A title mask, compiled once from the search text and matched against whole titles, code
/// point by code point with letter case counting: "*" any run of characters (also none),
/// "?" one character, "#" one decimal digit 0-9, "[..]" one character of a list, where "a-z"
/// is a range by code point and a leading "!" negates the list; inside a list "*", "?" and
/// "#" stand for themselves, and outside one every other character stands for itself.
///
/// Outcomes of malformed lists: a "[" without a closing "]" is a literal "["; "[]" holds no
/// character and so matches none, "[!]" matches any one character; a reversed range such as
/// "z-a" holds no character; a "-" first or last in a list is a literal "-".
///
/// Matching costs at most the title length times the pattern length, however many "*" the
/// pattern holds: there is no backtracking beyond the last "*".
class TitleMask {
public:
    explicit TitleMask(std::string_view pattern);

    /// Whether the whole title (UTF-8) matches the mask.
    bool matches(std::string_view title) const;
    /// The same for a title given as its code points.
    bool matchesCodePoints(const std::vector<char32_t>& title) const
    {
        return matchCodePoints(title, nullptr);
    }

    /// Where the title matches a literal of the mask: for every code point of the pattern, the
    /// index of the title's code point that it matched as a literal, kNotALiteral for the
    /// characters of wildcards and lists. Nothing when the title does not match.
    std::optional<std::vector<std::size_t>> literalPositions(std::string_view title) const;

    static constexpr std::size_t kNotALiteral = static_cast<std::size_t>(-1);

    /// Whether a search text is a mask rather than a fragment: it holds "?", "*" or "[".
    static bool isMask(std::string_view searchText);

private:
    enum class Kind { Literal, AnyOne, Digit, List, Star };
    struct Token {
        Kind kind = Kind::Literal;
        char32_t ch = 0;        // the character of a literal
        std::size_t at = 0;     // where the token starts in the pattern, in code points
        bool negated = false;   // a list that starts with "!"
        std::size_t first = 0;  // a list's ranges in m_ranges: [first, last)
        std::size_t last = 0;
    };
    struct Range {
        char32_t low;
        char32_t high;
    };

    bool matchesOne(const Token& token, char32_t ch) const;
    /// Matches the decoded title; notes the title index of every literal token in `at` (one
    /// per token) when given.
    bool matchCodePoints(const std::vector<char32_t>& title, std::vector<std::size_t>* at) const;

    std::size_t m_patternLength = 0;

    std::vector<Token> m_tokens;
    std::vector<Range> m_ranges;
};

}  // namespace vmu
