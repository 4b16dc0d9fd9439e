/*
 * Starts a window on three dictionaries and checks the state it comes up in: both lists with their
 * counts, the captions, the focus and the text shown.
 */
#include <gtest/gtest.h>

#include "support/test_window.h"

namespace vmu::test {
namespace {

TEST(StartUp, ListsTheDictionariesAndEndsInTheNormalMode)
{
    TestWindow t;
    t.dictionary("b.idx", "Bee", 2);
    t.dictionary("A.idx", "Aa", 1);
    // The false puts this one in the reserve list, so the counts below are 2 and 1.
    t.dictionary("c.idx", "Cee", 3, false);
    frmMain& w = t.start();

    EXPECT_EQ(w.Mode, 2);
    EXPECT_EQ(w.Pane, 0);
    EXPECT_TRUE(w.Ready);
    EXPECT_EQ(w.Contour(), 0);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"A.idx", "b.idx"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"c.idx"}));
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 2");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 1");
    EXPECT_EQ(w.Command1.caption, "Перенести (F6) >>");
    EXPECT_EQ(w.Command2.caption, "Выйти");
    EXPECT_EQ(w.Focus, Control::List0);
    EXPECT_EQ(w.Text1.text(), "Aa, 1 слово");
}

}  // namespace
}  // namespace vmu::test
