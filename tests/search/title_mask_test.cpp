#include <gtest/gtest.h>

#include <string>

#include "search/title_mask.h"

namespace vmu::test {
namespace {

struct MaskRow {
    const char* pattern;
    const char* title;
    bool matches;
};

// Each form of the mask, one or two rows for and against.
const MaskRow kRows[] = {
    // The whole title, letter case counting.
    {"abc", "abc", true},
    {"abc", "ABC", false},
    {"abc", "abcd", false},
    {"", "", true},
    {"", "a", false},
    // "*": any run, also none.
    {"*", "", true},
    {"*", "что угодно", true},
    {"a*", "abc", true},
    {"a*", "bac", false},
    {"A*", "abc", false},
    {"*c", "abc", true},
    {"*b*", "abc", true},
    {"*b*", "ac", false},
    {"**a**", "xa", true},
    {"a*b*c", "aXbYc", true},
    {"a*b*c", "aXcYb", false},
    {"*ab", "aab", true},
    {"*aab", "aaab", true},
    // "?": exactly one character, a Cyrillic letter as much as a Latin one.
    {"a?c", "abc", true},
    {"a?c", "ac", false},
    {"a?c", "abbc", false},
    {"?", "Ж", true},
    {"??", "Ж", false},
    // "#": one decimal digit.
    {"v#", "v1", true},
    {"v#", "vx", false},
    {"v#", "v", false},
    {"v#", "v\u0661", false},  // an Arabic-Indic digit is no 0-9 digit
    {"##", "42", true},
    // Lists, ranges by code point, negation.
    {"[abc]x", "bx", true},
    {"[abc]x", "dx", false},
    {"[abc]x", "Bx", false},
    {"[a-c]", "b", true},
    {"[a-c]", "d", false},
    {"[a-cx-z]", "y", true},
    {"[!a-c]", "d", true},
    {"[!a-c]", "b", false},
    {"[!a-c]", "", false},
    {"[!abc]*", "Abc", true},
    // Inside a list "*", "?" and "#" stand for themselves.
    {"[*?#]", "*", true},
    {"[*?#]", "?", true},
    {"[*?#]", "#", true},
    {"[*?#]", "1", false},
    {"[*?#]", "x", false},
    // "-" first or last in a list, and "!" anywhere but first, are themselves.
    {"[a-]", "-", true},
    {"[-a]", "-", true},
    {"[-a]", "b", false},
    {"[a!]", "!", true},
    // An empty list holds nothing; its negation holds everything.
    {"[]", "", false},
    {"[]", "x", false},
    {"[!]", "x", true},
    {"[!]", "", false},
    // "]" outside a list is itself.
    {"a]", "a]", true},
    // Cyrillic ranges and letter case.
    {"[А-Я]*", "Библия", true},
    {"[А-Я]*", "библия", false},
    {"[а-я]", "ё", false},  // ё lies outside а-я
    {"[а-яё]", "ё", true},
    {"Би*", "Библия", true},
    {"би*", "Библия", false},
    {"*ИЯ", "БИБЛИЯ", true},
    {"*ия", "БИБЛИЯ", false},
    // An unclosed "[" is a literal "[".
    {"[abc", "[abc", true},
    {"[abc", "a", false},
    {"a[", "a[", true},
    {"*[", "x[", true},
    {"[!a", "[!a", true},
    {"[a-c*", "[a-c любой хвост", true},
    // A reversed range holds no character; the rest of its list still counts.
    {"[z-a]", "m", false},
    {"[z-a]", "z", false},
    {"[!z-a]", "m", true},
    {"[z-ab]", "b", true},
    {"[я-а]", "б", false},
};

TEST(TitleMask, EveryFormMatchesAsDefined)
{
    for (const MaskRow& row : kRows) {
        SCOPED_TRACE(std::string("pattern \"") + row.pattern + "\" title \"" + row.title + "\"");
        EXPECT_EQ(TitleMask(row.pattern).matches(row.title), row.matches);
    }
}

TEST(TitleMask, IsMaskOnlyWithStarQuestionMarkOrBracket)
{
    EXPECT_FALSE(TitleMask::isMask("Библия"));
    EXPECT_FALSE(TitleMask::isMask("#1"));
    EXPECT_FALSE(TitleMask::isMask("a]"));
    EXPECT_FALSE(TitleMask::isMask(""));
    EXPECT_TRUE(TitleMask::isMask("a?"));
    EXPECT_TRUE(TitleMask::isMask("*"));
    EXPECT_TRUE(TitleMask::isMask("a["));
}

TEST(TitleMask, ManyStarsAgainstALongTitle)
{
    std::string title;
    for (int i = 0; i < 5000; ++i) {
        title += "ab";
    }
    std::string found;
    std::string missing;
    for (int i = 0; i < 50; ++i) {
        found += i % 2 == 0 ? "*a" : "*b";
        missing += "*a";
    }
    EXPECT_TRUE(TitleMask(found + "*").matches(title));
    EXPECT_TRUE(TitleMask(found).matches(title));
    EXPECT_FALSE(TitleMask(missing + "*c").matches(title));
    EXPECT_FALSE(TitleMask(missing).matches(title));  // the title ends in "b"
}

TEST(TitleMask, MalformedUtf8IsMatchedAsReplacementCharacters)
{
    EXPECT_TRUE(
        TitleMask("a?b").matches("a\xff"
                                 "b"));
    EXPECT_FALSE(
        TitleMask("a?b").matches("a\xff\xfe"
                                 "b"));
}

TEST(TitleMask, LiteralPositionsAreThoseOfTheMatchFoundAfterAStarRestarts)
{
    constexpr std::size_t none = TitleMask::kNotALiteral;
    EXPECT_EQ(TitleMask("*аб?").literalPositions("ааба"),
              (std::vector<std::size_t>{none, 1, 2, none}));
    EXPECT_EQ(TitleMask("[а]б*").literalPositions("абв"),
              (std::vector<std::size_t>{none, none, none, 1, none}));
    EXPECT_EQ(TitleMask("аб").literalPositions("ав"), std::nullopt);
}

}  // namespace
}  // namespace vmu::test
