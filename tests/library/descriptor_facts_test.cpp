/*
 * Compares the single-pass descriptor scan with slower searches that look for one thing at a time.
 * The reference for the title is a line-by-line search written here, while the flags are checked
 * with the text helpers. Chosen rows cover the edge cases by name, and a generator adds thousands
 * of random texts built from pieces of the patterns. A new pattern in the scan needs its
 * counterpart both in the row test and in ExpectSameAsOneByOne.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/descriptor_facts.h"
#include "library/text.h"

namespace vmu::test {
namespace {

struct FactsRow {
    const char* name;
    std::string bytes;
};

void PrintTo(const FactsRow& row, std::ostream* out)
{
    *out << row.name;
}

// The title as the search took it before the one pass: line by line.
std::optional<std::string_view> TitleLineByLine(std::string_view text)
{
    std::size_t start = 0;
    // The equals sign lets in a last empty line: after a final CR LF, start is the size of the
    // text, and an empty text is one empty line. start never goes beyond the size, as it is set
    // just after a CR LF that was found.
    while (start <= text.size()) {
        const std::size_t end = text.find("\r\n", start);
        const std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Only the very start of a line counts, in either case, so a blank before the key hides
        // the title.
        if (text::startsWithNoCase(line, "biblename")) {
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) {
                // Without an equals sign the whole line is the title, key included and untrimmed.
                return line;
            }
            const std::size_t next = line.find('=', eq + 1);
            // The title ends at a second equals sign: "bibleName =  A = B " gives "A". The first
            // such line settles the search, so a later BibleName is not looked at.
            return text::trimBlanks(line.substr(
                eq + 1, next == std::string_view::npos ? std::string_view::npos : next - eq - 1));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 2;
    }
    return std::nullopt;
}

class ScanDescriptorRows : public ::testing::TestWithParam<FactsRow> {};

TEST_P(ScanDescriptorRows, GivesWhatTheTestsOneByOneGive)
{
    const std::string& bytes = GetParam().bytes;
    const DescriptorFacts facts = ScanDescriptor(bytes);
    // The pattern has a CR LF on both sides, so neither a first line nor a last line without its
    // line end counts.
    EXPECT_EQ(facts.bibleYes, text::containsBlankFreeUpper(bytes, "\r\nBIBLE=Y\r\n"));
    EXPECT_EQ(facts.bibleNo, text::containsBlankFreeUpper(bytes, "\r\nBIBLE=N\r\n"));
    EXPECT_EQ(facts.categoriesLine, text::containsBlankFreeUpper(bytes, "\r\nCATHEGORIES=") ||
                                        text::containsBlankFreeUpper(bytes, "\r\nCATEGORIES="));
    // Unlike the other flags, this one is exact in case and blanks, so "CATHEGORIES" sets
    // categoriesLine but not obsoleteLine.
    EXPECT_EQ(facts.obsoleteLine, text::contains(bytes, "\r\nCathegories"));
    EXPECT_EQ(facts.title, TitleLineByLine(bytes));
    EXPECT_EQ(DescriptorTitle(bytes), TitleLineByLine(bytes));
    // Every text from one bar to another, as a category is looked for, is within the span.
    for (std::size_t from = bytes.find('|'); from != std::string::npos;
         from = bytes.find('|', from + 1)) {
        // Tries each pair of bars, not just neighbours, because a category is searched for
        // together with the bars around it and such a text may reach over others.
        for (std::size_t to = bytes.find('|', from + 1); to != std::string::npos;
             to = bytes.find('|', to + 1)) {
            EXPECT_TRUE(text::contains(facts.bars, bytes.substr(from, to - from + 1)));
        }
    }
    if (!facts.bars.empty()) {
        EXPECT_EQ(facts.bars.front(), '|');
        EXPECT_EQ(facts.bars.back(), '|');
        EXPECT_TRUE(text::contains(bytes, facts.bars));
    }
}

// The same checks for generated texts, but stricter on the bars, whose span must match exactly.
// ASSERT leaves only this function, so the caller's loop goes on with the next text.
void ExpectSameAsOneByOne(const std::string& bytes)
{
    const DescriptorFacts facts = ScanDescriptor(bytes);
    ASSERT_EQ(facts.bibleYes, text::containsBlankFreeUpper(bytes, "\r\nBIBLE=Y\r\n")) << bytes;
    ASSERT_EQ(facts.bibleNo, text::containsBlankFreeUpper(bytes, "\r\nBIBLE=N\r\n")) << bytes;
    ASSERT_EQ(facts.categoriesLine, text::containsBlankFreeUpper(bytes, "\r\nCATHEGORIES=") ||
                                        text::containsBlankFreeUpper(bytes, "\r\nCATEGORIES="))
        << bytes;
    ASSERT_EQ(facts.obsoleteLine, text::contains(bytes, "\r\nCathegories")) << bytes;
    ASSERT_EQ(facts.title, TitleLineByLine(bytes)) << bytes;
    const std::size_t first = bytes.find('|');
    const std::size_t last = bytes.rfind('|');
    // first equals last both when there is no bar, as the two are then npos, and when there is
    // just one; either way the span is empty. For "a|b|c" the bars are at 1 and 3, which gives the
    // three bytes "|b|".
    ASSERT_EQ(facts.bars, first == last ? std::string_view{}
                                        : std::string_view(bytes).substr(first, last - first + 1))
        << bytes;
}

TEST(ScanDescriptor, AgreesWithTheTestsOneByOneOnTextsMadeOfThePatternsPieces)
{
    // Texts of every length around the scan's blocks (of 16 and of 64 bytes), of the patterns'
    // characters mixed.
    const std::string pieces[] = {
        "\r", "\n", " ", "\r\n", "B",           "b",         "IBLE",      "ible", "=",   "Y",
        "N",  "n",  "|", "C",    "Cathegories", "ATEGORIES", "BibleName", "x",    "\xC1"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Drops the low eight bits, which in a generator of this kind repeat after short periods
        // and would make the choice of pieces regular.
        return seed >> 8;
    };
    for (int round = 0; round < 4000; ++round) {
        std::string bytes;
        // Takes 0 to 79 pieces of at most 11 bytes, so a text may be empty or run to 869 bytes.
        const std::size_t parts = next() % 80;
        for (std::size_t i = 0; i < parts; ++i) {
            bytes += pieces[next() % std::size(pieces)];
        }
        ExpectSameAsOneByOne(bytes);
    }
}

// A long first line moves the patterns past the first blocks of a quick scan.
const std::string kLong = "Description = " + std::string(70, 'x');

// kLong is 84 bytes, enough to push what follows beyond a first block of 64. In the last row 15
// letters and a CR fill a block of 16 exactly, so the blank and the LF fall into the next one.
// Where the N and Y lines follow each other, the CR LF between them ends one pattern and begins
// the other, so a scan must not use it up.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScanDescriptorRows,
    ::testing::Values(
        FactsRow{"Empty", ""}, FactsRow{"OnlyCrLf", "\r\n"},
        FactsRow{"Plain", "BibleName = Книга\r\nBible = Y\r\nCategories = |Словари|\r\n"},
        FactsRow{"BlanksInsideTheKey", "X\r\n B I B L E = y \r\nX"},
        FactsRow{"BlanksAroundTheLineBreaks", "X \r \n bible=n \r \n"},
        FactsRow{"LowerCase", "x\r\nbible=y\r\ncategories=|a|\r\n"},
        FactsRow{"AtTheVeryStartWithoutCrLf", "Bible=Y\r\nCategories=|a|\r\n"},
        FactsRow{"TitleFirstLineNoEquals", "BIBLENAME Title\r\nBible=N\r\n"},
        FactsRow{"TitleLaterWithTwoEquals", "x\r\nbibleName =  A = B \r\nBibleName=C\r\n"},
        FactsRow{"TitleAfterABlank", "x\r\n BibleName = Not\r\nBibleName = Yes\r\n"},
        FactsRow{"CutAtTheEnd", "x\r\nBible=Y\r"}, FactsRow{"CutAfterTheLf", "x\r\nBible=Y\r\n"},
        FactsRow{"CutInTheKey", "x\r\nBib"}, FactsRow{"CrLfAtTheEnd", kLong + "\r\n"},
        FactsRow{"BothYAndN", "x\r\nBible=Y\r\nBible=N\r\n"},
        FactsRow{"YAndNShareTheirCrLf", "x\r\nBible=N\r\nBIBLE=Y\r\n"},
        FactsRow{"ObsoleteLine", "x\r\nCathegories=:a|:b|\r\n"},
        FactsRow{"ObsoleteLineOtherCase", "x\r\nCATHEGORIES=:a|\r\n"},
        FactsRow{"ObsoleteLineWithABlank", "x\r\n Cathegories=:a|\r\n"},
        FactsRow{"ObsoleteLineFirst", "Cathegories=:a|\r\nBible=N\r\n"},
        FactsRow{"CategoriesWithBlanks", "x\r\nC a t e g o r i e s =|a|\r\n"},
        FactsRow{"CategoriesKeyCut", "x\r\nCategories"},
        FactsRow{"BarsOnOtherLines", "Note=a|b\r\nCategories=|c||d|\r\nEnd=|e"},
        FactsRow{"OneBar", "x\r\nCategories=|\r\n"},
        FactsRow{"CrWithoutLf", "x\rBible=Y\r\nx\r\r\nBible=N\r\n"},
        FactsRow{"Cp1251Letters", "\xC1\xE8\xE1\xEB\xE8\xFF\r\n\xE1ible=Y\r\nBible=\xD3\r\n"},
        FactsRow{"PatternsPastTheFirstBlocks", kLong + "\r\n" + kLong + "\r\n BIBLE = Y\r\n" +
                                                   kLong + "\r\ncategories=|" + kLong + "|\r\n" +
                                                   kLong + "\r\nCathegories=x\r\nBibleName=T"},
        FactsRow{"PatternEndingAtTheLastByte", kLong + "\r\nBible=N\r\n"},
        FactsRow{"BlankRightAfterACrAtABlockEnd", std::string(15, 'x') + "\r \nBible=Y\r\n"}));

}  // namespace
}  // namespace vmu::test
