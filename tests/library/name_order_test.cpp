/*
 * Checks the order of names that NameLess and CompareNames give: letter case is ignored, Cyrillic
 * follows Latin, ё is a letter of its own after е, and the exact text settles names that differ in
 * case alone. Each row holds one ordered pair, tried both ways round, and a sort of a mixed list
 * then shows the rules working together. The last test ties the bytes of AppendNameSortBytes to
 * the order of NameSortKey on random names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "library/name_order.h"

namespace vmu::test {
namespace {

struct OrderRow {
    const char* name;
    std::string before;
    std::string after;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const OrderRow& row, std::ostream* out)
{
    *out << row.name;
}

class NameOrder : public ::testing::TestWithParam<OrderRow> {};

// Asking both ways round catches an order that calls each name less than the other, which
// std::sort must not be given.
TEST_P(NameOrder, PutsTheFirstNameBeforeTheSecond)
{
    const OrderRow& row = GetParam();
    EXPECT_TRUE(NameLess{}(row.before, row.after));
    EXPECT_FALSE(NameLess{}(row.after, row.before));
    EXPECT_LT(CompareNames(row.before, row.after), 0);
    EXPECT_GT(CompareNames(row.after, row.before), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NameOrder,
    ::testing::Values(OrderRow{"LatinIgnoresCase", "abc", "ABD"},
                      OrderRow{"LatinIgnoresCaseTheOtherWay", "ABC", "abd"},
                      OrderRow{"CyrillicIgnoresCase", "арбуз", "Банан"},
                      OrderRow{"CyrillicIgnoresCaseTheOtherWay", "АРБУЗ", "банан"},
                      OrderRow{"YoAfterYe", "Ежевика", "Ёж"}, OrderRow{"YoBeforeZhe", "ёж", "Жук"},
                      OrderRow{"SmallYoAfterCapitalYe", "ЕЖ", "ёж"},
                      OrderRow{"YaLast", "Эхо", "Яблоко"},
                      OrderRow{"LatinBeforeCyrillic", "Zed", "Авель"},
                      OrderRow{"SpaceBeforeLetters", "New Bible", "NewBible"},
                      OrderRow{"DigitsBeforeLetters", "1917", "Abc"},
                      OrderRow{"PrefixFirst", "RST", "RST 2"},
                      OrderRow{"CyrillicPrefixFirst", "Библия", "библия Синодальная"},
                      OrderRow{"EqualButForCaseByExactText", "RST", "rst"}),
    [](const ::testing::TestParamInfo<OrderRow>& info) { return std::string(info.param.name); });

TEST(NameOrder, EqualNamesCompareEqual)
{
    EXPECT_EQ(CompareNames("Ёж", "Ёж"), 0);
    EXPECT_FALSE(NameLess{}("Ёж", "Ёж"));
}

TEST(NameOrder, SortsAMixedListAlphabetically)
{
    std::vector<std::string> names = {"zeta", "Ёлка",  "alpha", "Елена",      "Бета", "Beta",
                                      "ёж",   "альфа", "Жанр",  "Мой модуль", "мой"};
    std::sort(names.begin(), names.end(), NameLess{});
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta", "zeta", "альфа", "Бета", "Елена",
                                               "ёж", "Ёлка", "Жанр", "мой", "Мой модуль"}));
}

TEST(NameOrder, MalformedBytesStillGiveAStrictOrder)
{
    const std::string a = "a\xFF";
    const std::string b = "a\xFE";
    // Exactly one of the two must be less. Which one is left open: the test only holds that two
    // different malformed names do not count as equal.
    EXPECT_NE(NameLess{}(a, b), NameLess{}(b, a));
    EXPECT_FALSE(NameLess{}(a, a));
}

TEST(NameOrder, SortBytesCompareAsTheSortKeys)
{
    // Weights of one, two and five bytes, and the ASCII ones on either side of the first bound.
    const std::vector<std::string> pieces = {
        "a",    "Z",    "{", "~", "\x7f", "\x01", "е",
        "Ё",    "я",    "ї", "é", "中",   "😀",    "\xf7\xbf\xbf\xbf",
        "\xff", "\xd0", " ", ""};
    // The fixed seed gives the same names on each run, so a failing pair comes back.
    std::mt19937 random(7);
    // Joins none to four pieces. A piece that is a cut sequence, such as 0xD0, may be followed by
    // another piece, so bad bytes also turn up in the middle of a name.
    const auto name = [&] {
        std::string text;
        for (int k = static_cast<int>(random() % 5); k > 0; --k) {
            text += pieces[random() % pieces.size()];
        }
        return text;
    };
    // std::string::compare promises only the sign of its result, not its size, so 5 and 1 have to
    // count as the same answer.
    const auto sign = [](int compared) { return (compared > 0) - (compared < 0); };
    for (int round = 0; round < 20000; ++round) {
        const std::string a = name();
        const std::string b = name();
        std::string bytesA;
        std::string bytesB;
        AppendNameSortBytes(bytesA, a);
        AppendNameSortBytes(bytesB, b);
        ASSERT_EQ(sign(bytesA.compare(bytesB)), sign(NameSortKey(a).compare(NameSortKey(b))))
            << a << " / " << b;
    }
}

}  // namespace
}  // namespace vmu::test
