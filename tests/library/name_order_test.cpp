#include <gtest/gtest.h>

#include <algorithm>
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
    EXPECT_NE(NameLess{}(a, b), NameLess{}(b, a));
    EXPECT_FALSE(NameLess{}(a, a));
}

}  // namespace
}  // namespace vmu::test
