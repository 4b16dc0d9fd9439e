/*
 * Checks the search for a list entry by its first letters and the run of letters that feeds such a
 * search. The search returns the index of the first match in list order, or -1, ignoring letter
 * case and treating е and ё as one letter. The run keeps its state between calls: a letter joins
 * it only for the same list and soon enough after the letter before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/type_ahead.h"

namespace vmu::test {
namespace {

// The rows below name entries by index, so an entry put in the middle shifts their expected
// results.
const std::vector<std::string> kEntries = {"abc", "Abd", "Ежи",   "ёлка",   "Ёрш",  "елец", "KJV",
                                           "Rst", "Кот", "кошка", "Кошкин", "2Bib", "Юла"};

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct MatchRow {
    const char* name;
    const char* letters;
    int found;
};

void PrintTo(const MatchRow& row, std::ostream* out)
{
    *out << row.name;
}

class FirstEntryStartingWith : public ::testing::TestWithParam<MatchRow> {};

TEST_P(FirstEntryStartingWith, FindsTheFirstEntryInListOrder)
{
    const MatchRow& row = GetParam();
    // Qualified because the fixture has the same name as the function and would be found first.
    EXPECT_EQ(vmu::FirstEntryStartingWith(kEntries, row.letters), row.found);
}

// "ел" fits both "ёлка" at 3 and "елец" at 5, and the earlier one wins. "КОШКИ" passes "кошка" at
// 9 and stops at 10. Empty letters find nothing, although they begin every entry.
INSTANTIATE_TEST_SUITE_P(
    Rows, FirstEntryStartingWith,
    ::testing::Values(MatchRow{"OneLetter", "a", 0}, MatchRow{"CapitalLetter", "A", 0},
                      MatchRow{"Run", "abd", 1}, MatchRow{"RunOfMixedCase", "aBD", 1},
                      MatchRow{"YoTypedFindsYe", "ёж", 2}, MatchRow{"YeTypedFindsYo", "ел", 3},
                      MatchRow{"CapitalYoTypedFindsYo", "Ёр", 4},
                      MatchRow{"YeTypedFindsCapitalYo", "ер", 4}, MatchRow{"FirstOfMany", "е", 2},
                      MatchRow{"Cyrillic", "кош", 9}, MatchRow{"CyrillicCapitals", "КОШКИ", 10},
                      MatchRow{"Digit", "2", 11}, MatchRow{"WholeEntry", "rst", 7},
                      MatchRow{"NoMatch", "abx", -1},
                      MatchRow{"LongerThanAnyEntry", "кошкинадом", -1},
                      MatchRow{"LatinForCyrillic", "k", 6}, MatchRow{"Empty", "", -1}),
    [](const ::testing::TestParamInfo<MatchRow>& info) { return std::string(info.param.name); });

TEST(FirstEntryStartingWith, AnEmptyListHasNoMatch)
{
    EXPECT_EQ(vmu::FirstEntryStartingWith({}, "a"), -1);
}

TEST(TypeAheadRun, LettersWithinASecondMakeOneRun)
{
    TypeAheadRun run;
    EXPECT_EQ(run.add(0, "a", 100), "a");
    EXPECT_EQ(run.add(0, "b", 600), "ab");
    // The pause counts from the last letter, not the first: 1600 - 600 = 1000 still joins, though
    // the run began 1500 earlier.
    EXPECT_EQ(run.add(0, "c", 1600), "abc");
}

TEST(TypeAheadRun, APauseOfMoreThanASecondStartsANewRun)
{
    TypeAheadRun run;
    run.add(0, "a", 100);
    // 1101 - 100 = 1001, one past the limit.
    EXPECT_EQ(run.add(0, "b", 1101), "b");
}

TEST(TypeAheadRun, AnotherListStartsANewRun)
{
    TypeAheadRun run;
    run.add(0, "a", 100);
    EXPECT_EQ(run.add(1, "b", 200), "b");
}

TEST(TypeAheadRun, AClockThatWentBackStartsANewRun)
{
    TypeAheadRun run;
    run.add(0, "a", 5000);
    // The difference is negative, -4900, and must not pass for a short pause.
    EXPECT_EQ(run.add(0, "b", 100), "b");
}

}  // namespace
}  // namespace vmu::test
