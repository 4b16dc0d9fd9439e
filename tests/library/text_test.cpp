/*
 * Checks the text helpers for lines, blanks, letter case, search and replacement. Small tables fix
 * the edge cases by hand. Where two helpers must agree, random texts from a fixed seed compare
 * them: forEachLineView and lineCount against splitLineViews, the walk that may leave out lines by
 * their first letter against the full walk, and containsBlankFreeUpper against a search in the
 * blank-free upper-case text.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "library/text.h"
#include "library/utf8.h"

namespace vmu::test {
namespace {

using Lines = std::vector<std::string>;

struct SplitRow {
    const char* name;
    std::string text;
    Lines lines;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const SplitRow& row, std::ostream* out)
{
    *out << row.name;
}

class SplitLines : public ::testing::TestWithParam<SplitRow> {};

// Joining must undo splitting, so no line may be dropped: A and B, each ended by CR LF, give A, B
// and an empty line, without which the final CR LF would be lost.
TEST_P(SplitLines, CutsAtCrLfOnlyAndJoinsBackToTheSameText)
{
    const SplitRow& row = GetParam();
    EXPECT_EQ(text::splitLines(row.text), row.lines);
    EXPECT_EQ(text::joinLines(row.lines), row.text);
}

TEST_P(SplitLines, VisitsAndCountsTheSameLinesInPlace)
{
    const SplitRow& row = GetParam();
    Lines visited;
    text::forEachLineView(row.text, [&](std::string_view line) { visited.emplace_back(line); });
    EXPECT_EQ(visited, row.lines);
    // Empty text has no lines at all, while a lone CR LF has two empty ones; the count has to
    // follow the same rule.
    EXPECT_EQ(text::lineCount(row.text), row.lines.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SplitLines,
    ::testing::Values(SplitRow{"Empty", "", {}}, SplitRow{"OneLine", "A", {"A"}},
                      SplitRow{"FinalCrLfGivesAnEmptyLastLine", "A\r\nB\r\n", {"A", "B", ""}},
                      SplitRow{"NoFinalCrLf", "A\r\nB", {"A", "B"}},
                      SplitRow{"BlankLines", "A\r\n\r\n   \r\nB", {"A", "", "   ", "B"}},
                      SplitRow{"LoneCrAndLfStayInTheLine", "A\rB\nC\r\nD", {"A\rB\nC", "D"}},
                      SplitRow{"OnlyCrLf", "\r\n", {"", ""}},
                      SplitRow{"CrBeforeCrLf", "A\r\r\nB\r", {"A\r", "B\r"}},
                      SplitRow{"CrLfPairsInARow", "\r\n\r\n\nA", {"", "", "\nA"}}),
    [](const ::testing::TestParamInfo<SplitRow>& info) { return std::string(info.param.name); });

TEST(SplitLines, VisitsAndCountsTheSameLinesInPlaceOnRandomTexts)
{
    // Long enough to cross the blocks the pairs are looked for in, a pair split across two.
    std::mt19937 random(7);
    // Four of the six bytes are CR or LF, so about one position in nine starts a pair, and lone or
    // crossed halves are common too.
    const std::string bytes = "\r\n\r\na ";
    for (int n = 0; n < 3000; ++n) {
        // A local named text does not get in the way of text:: below, since variables are passed
        // over when a name before :: is looked up.
        std::string text(random() % 200, ' ');
        for (char& c : text) {
            c = bytes[random() % bytes.size()];
        }
        std::vector<std::string_view> visited;
        text::forEachLineView(text, [&](std::string_view line) { visited.push_back(line); });
        const std::vector<std::string_view> split = text::splitLineViews(text);
        ASSERT_EQ(visited.size(), split.size()) << n;
        for (std::size_t i = 0; i < split.size(); ++i) {
            // Comparing the pointers shows that both give views into text itself at the same
            // place, which equal characters alone would not show.
            EXPECT_EQ(visited[i].data(), split[i].data()) << n;
            EXPECT_EQ(visited[i].size(), split[i].size()) << n;
        }
        EXPECT_EQ(text::lineCount(text), split.size()) << n;
    }
}

TEST(SplitLines, LinesNotLeadingWithGivenBytesAreThoseOfTheWholeWalkOnRandomTexts)
{
    std::mt19937 random(11);
    const std::string bytes = "\r\n\r\n\r\nAaBb /xX\x01\xC1";
    // The lines a reader wants: any but those that begin with a B or an X, in either case.
    const auto wanted = [](std::string_view line) {
        // Empty lines are not wanted either, and that check comes first so that line[0] is not
        // read on an empty view.
        return !line.empty() && line[0] != 'b' && line[0] != 'B' && line[0] != 'x' &&
               line[0] != 'X';
    };
    for (int n = 0; n < 3000; ++n) {
        std::string text(random() % 200, ' ');
        for (char& c : text) {
            c = bytes[random() % bytes.size()];
        }
        std::vector<std::string_view> all;
        text::forEachLineView(text, [&](std::string_view line) {
            if (wanted(line)) {
                all.push_back(line);
            }
        });
        std::vector<std::string_view> some;
        // The callback filters again, so the walk may still hand over an empty line or one that
        // starts with b or x. What it may not do is leave out a wanted line or change the order.
        text::forEachLineNotLeadingWith<'b', 'x'>(text, [&](std::string_view line) {
            if (wanted(line)) {
                some.push_back(line);
            }
        });
        ASSERT_EQ(some.size(), all.size()) << n;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(some[i].data(), all[i].data()) << n;
            EXPECT_EQ(some[i].size(), all[i].size()) << n;
        }
    }
}

TEST(Text, TrimsAndRemovesSpacesOnlyNotTabs)
{
    // Trimming stops at the tab: the last space goes, but the space before the tab is then inside
    // the text and stays.
    EXPECT_EQ(text::trimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(text::trimBlanks("   "), "");
    EXPECT_EQ(text::removeBlanks(" Bible = Y \t"), "Bible=Y\t");
}

struct CaseRow {
    const char* name;
    std::string text;
    std::string upper;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const CaseRow& row, std::ostream* out)
{
    *out << row.name;
}

class UpperCase : public ::testing::TestWithParam<CaseRow> {};

TEST_P(UpperCase, MapsLatinAndCyrillicLettersAndKeepsTheByteLength)
{
    const CaseRow& row = GetParam();
    EXPECT_EQ(text::upper(row.text), row.upper);
    EXPECT_EQ(text::upper(row.text).size(), row.text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UpperCase,
    ::testing::Values(CaseRow{"Latin", "bible=y", "BIBLE=Y"},
                      CaseRow{"Russian", "съешь ещё", "СЪЕШЬ ЕЩЁ"},
                      CaseRow{"UkrainianAndSerbian", "ґєіїўђљњћџѓќѕј", "ҐЄІЇЎЂЉЊЋЏЃЌЅЈ"},
                      CaseRow{"SignsStay", "№ 1, «а» — €", "№ 1, «А» — €"},
                      CaseRow{"MalformedBytesStay",
                              "a\xD0"
                              "b",
                              "A\xD0"
                              "B"}),
    [](const ::testing::TestParamInfo<CaseRow>& info) { return std::string(info.param.name); });

TEST(Text, EveryTwoByteCharacterIsMappedAsItsCodePoint)
{
    // From 0x80 to 0x7FF, UTF-8 takes two bytes for a code point, so the loop covers all of that
    // length.
    for (char32_t cp = 0x80; cp < 0x800; ++cp) {
        const std::string one = Utf8::encodeCodePoint(cp);
        // Puts the character at byte 1 and again at byte 4, so it begins once at an odd and once
        // at an even offset, after an ASCII letter both times.
        const std::string inText = "a" + one + "z" + one;
        EXPECT_EQ(text::upper(inText), "A" + Utf8::encodeCodePoint(text::upperCodePoint(cp)) + "Z" +
                                           Utf8::encodeCodePoint(text::upperCodePoint(cp)))
            << static_cast<unsigned>(cp);
        EXPECT_EQ(text::lower(inText), "a" + Utf8::encodeCodePoint(text::lowerCodePoint(cp)) + "z" +
                                           Utf8::encodeCodePoint(text::lowerCodePoint(cp)))
            << static_cast<unsigned>(cp);
    }
}

TEST(Text, LowerCaseIsTheReverseOfUpperCase)
{
    EXPECT_EQ(text::lower("СЪЕШЬ ЁЖ ЇЂ ABC"), "съешь ёж їђ abc");
}

TEST(Text, MatchesPrefixesAndPartsWithOrWithoutLetterCase)
{
    EXPECT_TRUE(text::startsWith("Categories = |a|", "Categories"));
    EXPECT_FALSE(text::startsWith("categories", "Categories"));
    EXPECT_TRUE(text::startsWithNoCase("CATHEGORIES=:x|", "cathegories"));
    EXPECT_TRUE(text::startsWithNoCase("Ёлка", "ёл"));
    // The text is shorter than the prefix, which must give false and not a read past its end.
    EXPECT_FALSE(text::startsWithNoCase("Cat", "cathegories"));
    EXPECT_TRUE(text::containsNoCase("Книга Бытия", "БЫТ"));
    EXPECT_TRUE(text::endsWith("abc.idx", ".idx"));
    EXPECT_FALSE(text::endsWith("x", ".idx"));
}

TEST(Text, ReplacesEveryOccurrence)
{
    EXPECT_EQ(text::replaceAll("Cathegories = :a:b|", ":", "|"), "Cathegories = |a|b|");
    EXPECT_EQ(text::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(text::replaceAll("", ":", "|"), "");
}

struct BlankFreeRow {
    const char* name;
    std::string text;
    std::string pattern;
    bool found;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const BlankFreeRow& row, std::ostream* out)
{
    *out << row.name;
}

class BlankFreeUpper : public ::testing::TestWithParam<BlankFreeRow> {};

// Each row is also put through the steps one by one: remove the spaces, map to upper case, then
// search. Only the text is changed, so the pattern itself must already be in upper case and
// without spaces.
TEST_P(BlankFreeUpper, FindsThePatternInTheTextWithoutSpacesInUpperCase)
{
    const BlankFreeRow& row = GetParam();
    EXPECT_EQ(text::containsBlankFreeUpper(row.text, row.pattern), row.found);
    EXPECT_EQ(text::contains(text::upper(text::removeBlanks(row.text)), row.pattern), row.found);
}

// A pattern that starts with CR LF does not match on the first line of a text, which has no CR LF
// before it, and one that ends with CR LF needs it after the value too. Only spaces are passed
// over, so a space between CR and LF is ignored but a tab breaks the match.
INSTANTIATE_TEST_SUITE_P(
    Rows, BlankFreeUpper,
    ::testing::Values(
        BlankFreeRow{"Plain", "x\r\nBIBLE=Y\r\n", "\r\nBIBLE=Y\r\n", true},
        BlankFreeRow{"LowerCaseAndSpaces", "x\r\n b i b l e =  y \r\n", "\r\nBIBLE=Y\r\n", true},
        BlankFreeRow{"SpaceBetweenCrAndLf", "x\r \nBible=Y\r\n", "\r\nBIBLE=Y\r\n", true},
        BlankFreeRow{"TabBreaks", "x\r\nBible=\tY\r\n", "\r\nBIBLE=Y\r\n", false},
        BlankFreeRow{"FirstLine", "Bible=Y\r\n", "\r\nBIBLE=Y\r\n", false},
        BlankFreeRow{"NoFinalCrLf", "x\r\nBible=Y", "\r\nBIBLE=Y\r\n", false},
        BlankFreeRow{"SecondCandidate", "\r\nBIBLE=N\r\n\r\nBIBLE=Y\r\n", "\r\nBIBLE=Y\r\n", true},
        BlankFreeRow{"CyrillicLetterIsNoLatinOne", "x\r\nBIBLE=У\r\n", "\r\nBIBLE=Y\r\n", false},
        BlankFreeRow{"LetterFirst", "xx c a t x", "CATX", true},
        BlankFreeRow{"EmptyText", "", "\r\n", false},
        BlankFreeRow{"EmptyPattern", "abc", "", true}),
    [](const ::testing::TestParamInfo<BlankFreeRow>& info) {
        return std::string(info.param.name);
    });

TEST(BlankFreeUpper, AgreesWithBuildingTheFormOnRandomTexts)
{
    const std::vector<std::string> pieces = {" ", "  ", "\r", "\n", "\r\n", "b", "B", "i",  "I",
                                             "l", "E",  "e",  "=",  "y",    "Y", "n", "\t", "Ж",
                                             "ж", "c",  "A",  "t",  "h",    "g", "o", "r",  "s"};
    const std::vector<std::string> patterns = {"\r\nBIBLE=Y\r\n", "\r\nBIBLE=N\r\n",
                                               "\r\nCATEGORIES=", "\r\nCATHEGORIES=",
                                               "BIBLE",           "E=Y"};
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        // A full BIBLE=Y line would seldom come up from random pieces, so every third round starts
        // with one and then has pieces inserted into it.
        std::string text = round % 3 == 0 ? "\r\nBible = Y\r\n" : "";
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) {
            // The + 1 allows insertion at the end and keeps the modulus from being zero on empty
            // text. Positions are bytes, so a piece may land inside a two-byte letter and leave
            // malformed UTF-8.
            text.insert(random() % (text.size() + 1), pieces[random() % pieces.size()]);
        }
        for (const std::string& pattern : patterns) {
            ASSERT_EQ(text::containsBlankFreeUpper(text, pattern),
                      text::contains(text::upper(text::removeBlanks(text)), pattern))
                << "text: " << ::testing::PrintToString(text)
                << " pattern: " << ::testing::PrintToString(pattern);
        }
    }
}

}  // namespace
}  // namespace vmu::test
