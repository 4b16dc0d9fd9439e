/*
 * Checks BarredNames, an index built once from a list of names, which tells for a text which of
 * them stand between an opening character and a bar. A plain search for each name serves as the
 * model. The table holds both the index and the model to answers written by hand, and the last
 * test then compares the two on random texts. Answers come in the order of the names, with
 * repeated names answered each time.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "library/barred_names.h"

namespace vmu::test {
namespace {

using Names = std::vector<std::string>;

/// What the lookup must give: each name searched for in the whole text.
std::vector<bool> searchedOneByOne(const std::string& text, char opening, const Names& names)
{
    std::vector<bool> occurs;
    for (const std::string& name : names) {
        // For the name "A" and the opening '|' this looks for "|A|"; the empty name becomes "||".
        occurs.push_back(text.find(opening + name + "|") != std::string::npos);
    }
    return occurs;
}

// One text with its expected answers. In ":A:B|C|" with the opening ':' the name "B" is found
// after the second colon and "A:B" after the first. "A" is not, since a colon and no bar follows
// it, nor is "C", which has a bar before it.
struct BarRow {
    const char* name;
    std::string text;
    char opening;
    Names names;
    std::vector<bool> occurs;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const BarRow& row, std::ostream* out)
{
    *out << row.name;
}

class BarredNamesRows : public ::testing::TestWithParam<BarRow> {};

TEST_P(BarredNamesRows, FindWhatASearchOfTheWholeTextFinds)
{
    const BarRow& row = GetParam();
    BarredNames index(row.names);
    EXPECT_EQ(index.occurring(row.text, row.opening), row.occurs);
    // The model must pass the same table, since the random test has nothing else to compare with.
    EXPECT_EQ(searchedOneByOne(row.text, row.opening, row.names), row.occurs);
    // The index serves any number of texts.
    EXPECT_EQ(index.occurring("", row.opening), std::vector<bool>(row.names.size(), false));
    // Asked again after the empty text, the index must repeat its first answer, so nothing may be
    // carried over from one call to the next.
    EXPECT_EQ(index.occurring(row.text, row.opening), row.occurs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, BarredNamesRows,
    ::testing::Values(
        BarRow{"BetweenNeighbouringBars", "Categories = |A|Bb|\r\n", '|', {"A", "Bb", "B", "b"},
               {true, true, false, false}},
        BarRow{"NoOpeningBarBeforeTheFirst", "A|B|", '|', {"A", "B"}, {false, true}},
        BarRow{"LetterCaseAndBlanksCount", "|Aa | bb|", '|', {"aa", "Aa ", " bb", "bb"},
               {false, true, true, false}},
        BarRow{"ANameSpanningBarsIsFoundWhole", "|a|b|c|", '|', {"a|b", "b|c", "a|c"},
               {true, true, false}},
        BarRow{"TheEmptyNameIsTwoBars", "|a||", '|', {"", "a"}, {true, true}},
        BarRow{"RepeatedNamesEachOccur", "|x|", '|', {"x", "y", "x"}, {true, false, true}},
        BarRow{"OnAnyLine", "|a|\r\nBibleName = b\r\nc = |d|\r\n", '|', {"a", "d", "b"},
               {true, true, false}},
        BarRow{"ObsoleteFormAfterAColon", "Cathegories = :A:B|C|", ':', {"A", "B", "A:B", "C"},
               {false, true, true, false}},
        BarRow{"ObsoleteFormAfterTheFirstColonOfMany", ":::x|", ':', {"x", ":x", "::x", ":::x"},
               {true, true, true, false}},
        BarRow{"ObsoleteFormWithABarInTheName", ":a|b|", ':', {"a|b", "b"}, {true, false}},
        BarRow{"NoBarsNoNames", "Categories = A B", '|', {"A", "B"}, {false, false}},
        BarRow{"ALongerSegmentIsNoName", "|abc|", '|', {"ab", "bc"}, {false, false}},
        BarRow{"CyrillicBytes", "|\xc0\xe1|", '|', {"\xc0\xe1", "\xc0"}, {true, false}}),
    [](const ::testing::TestParamInfo<BarRow>& info) { return std::string(info.param.name); });
// clang-format on

TEST(BarredNames, AgreeWithASearchOfTheWholeTextOnManyTexts)
{
    // Short texts and names over the few characters that matter, every kind of them.
    std::mt19937 random(20240607);
    const std::string alphabet = "ab|:";
    const auto word = [&](std::size_t most) {
        std::string text;
        // The length is drawn first, from 0 up to the given most, so empty names and empty texts
        // occur too.
        for (std::size_t n = random() % (most + 1); n > 0; --n) {
            text += alphabet[random() % alphabet.size()];
        }
        return text;
    };
    // The generator starts from a fixed seed, so a round that fails will fail again on the next
    // run.
    for (int round = 0; round < 2000; ++round) {
        Names names;
        for (int n = 0; n < 6; ++n) {
            // Up to three characters out of four allow only 85 different names, so matches and
            // repeated names come up often.
            names.push_back(word(3));
        }
        const std::string text = word(14);
        BarredNames index(names);
        // The opening belongs to the question and not to the index, so one index has to answer for
        // both characters.
        for (const char opening : {'|', ':'}) {
            ASSERT_EQ(index.occurring(text, opening), searchedOneByOne(text, opening, names))
                << "text " << text << ", opening " << opening;
        }
    }
}

}  // namespace
}  // namespace vmu::test
