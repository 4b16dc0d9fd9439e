/*
 * Checks that SortedListBox::assign leaves its entries in the order std::sort gives with NameLess,
 * on 3000 random names and on a short list worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "library/name_order.h"
#include "window/controls.h"

namespace vmu {
namespace {

TEST(SortedListBoxAssign, GivesTheOrderOfNameLessForMixedScriptsCasesPrefixesAndBadBytes)
{
    const std::vector<std::string> pieces = {"a",    "A",    "b", "Z", "z", "е",  "Е", "ё",
                                             "Ё",    "ж",    "я", "Я", "1", " ",  "_", "é",
                                             "\xff", "\xd0", "ї", "{", "~", "中", "😀"};
    std::mt19937 random(5);
    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        const int length = static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k) {
            name += pieces[random() % pieces.size()];
        }
        names.push_back(name);
    }
    std::vector<std::string> expected = names;
    // Names equal under NameLess are the same text, so repeated names cannot make the expected
    // order depend on how std::sort treats ties.
    std::sort(expected.begin(), expected.end(), NameLess{});
    SortedListBox list;
    list.assign(names);
    EXPECT_EQ(list.entries(), expected);

    // A second assign replaces the first list. Ёлка comes last because ё sorts after е, which
    // settles it at the first letter.
    list.assign({"Ёлка", "елка", "Елка", "ель", "Abc", "abc", "ab"});
    EXPECT_EQ(list.entries(),
              (std::vector<std::string>{"ab", "Abc", "abc", "Елка", "елка", "ель", "Ёлка"}));
}

}  // namespace
}  // namespace vmu
