/*
 * Chooses contours in the combo by mouse and by keyboard and checks which entry is selected, where
 * the focus ends and what the lists show. The table-driven test covers the selection for
 * combinations of active pane and number of entries. The single tests cover the rest: a choice
 * rereads the descriptors from disk, leaves the quick view, or opens the help over the lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_window.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

using Names = std::vector<std::string>;

struct SelectionRow {
    const char* name;
    bool onReserve;  // the reserve pane is active when the contour is chosen
    int installed;   // Bibles in each state
    int reserve;
    // -1 means that nothing is selected.
    int selectedInstalled;
    int selectedReserve;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const SelectionRow& row, std::ostream* out)
{
    *out << row.name;
}

class FirstEntrySelection : public ::testing::TestWithParam<SelectionRow> {};

// The active list decides whether a selection is made, but the selection goes to the installed
// list. With the reserve active, one entry on each side selects installed entry 0, while 2
// installed and 0 reserve select nothing.
TEST_P(FirstEntrySelection, GoesToTheInstalledListWhenTheActiveListHoldsAnEntry)
{
    const SelectionRow& row = GetParam();
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    t.dictionary("b.idx", "B", 1, false);
    for (int i = 0; i < row.installed; ++i) {
        t.module("In" + std::to_string(i), TestWindow::descriptor("In", true));
    }
    for (int i = 0; i < row.reserve; ++i) {
        t.module("Out" + std::to_string(i), TestWindow::descriptor("Out", true), false);
    }
    frmMain& w = t.start();
    if (row.onReserve) {
        t.input().press(keys::Tab);
        ASSERT_EQ(w.Pane, 1);
    }
    t.input().chooseContour(contours::Bibles);
    // The choice does not change the active pane, even when the selection lands in the other list.
    EXPECT_EQ(w.Pane, row.onReserve ? 1 : 0);
    EXPECT_EQ(w.List1[0].selected, row.selectedInstalled);
    EXPECT_EQ(w.List1[1].selected, row.selectedReserve);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FirstEntrySelection,
    ::testing::Values(SelectionRow{"InstalledPaneWithEntries", false, 2, 1, 0, -1},
                      SelectionRow{"InstalledPaneEmpty", false, 0, 1, -1, -1},
                      SelectionRow{"ReservePaneWithoutInstalledEntries", true, 0, 2, -1, -1},
                      SelectionRow{"ReservePaneEmptyLooksAtTheActiveList", true, 2, 0, -1, -1},
                      SelectionRow{"ReservePaneWithBoth", true, 1, 1, 0, -1}),
    [](const ::testing::TestParamInfo<SelectionRow>& info) {
        return std::string(info.param.name);
    });

TEST(ContourChoice, F9ThenAChoiceLeavesTheFocusOnCombo1AndTheMouseMovesItOn)
{
    TestWindow t;
    t.tree.text("categories.lst", "A\r\n");
    t.module("Mod", TestWindow::descriptor("Mod", false, 1, "Categories = |A|\r\n"));
    frmMain& w = t.start();

    t.input().press(keys::F9);
    ASSERT_TRUE(w.Combo1.dropped);
    // Index 3 is the category A, after the dictionaries, Bibles and other books; index 2 below
    // lists the same book, as its category belongs to the other books.
    t.input().chooseFromOpenList(3);
    EXPECT_EQ(w.Focus, Control::Combo1);
    EXPECT_FALSE(w.MenuDropped);
    EXPECT_EQ(t.entries(0), Names{"Mod"});

    t.input().chooseContour(2);
    EXPECT_EQ(w.Focus, Control::Command2);
    EXPECT_FALSE(w.MenuDropped);
    EXPECT_EQ(t.entries(0), Names{"Mod"});
}

TEST(ContourChoice, EveryChoiceReadsTheDescriptorsAgain)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("RST", true));
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"RST"});
    t.module("KJV", TestWindow::descriptor("KJV", true));
    // An emptied descriptor takes RST out of the Bibles. The contour chosen next is the one
    // already shown, so choosing it again must still read the disk.
    t.tree.file("RST/velmora.ini", "");
    t.input().chooseContour(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"KJV"});
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
}

TEST(ContourChoice, LeavesTheQuickViewForTheNormalMode)
{
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    t.module("RST", TestWindow::descriptor("RST", true));
    frmMain& w = t.start();
    t.input().press(keys::F3);
    ASSERT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    t.input().chooseContour(contours::Bibles);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_FALSE(w.Text2.visible);
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 0");
    EXPECT_EQ(w.Command1.caption, "Перенести (F6) >>");
}

TEST(ContourChoice, TheHelpEntryShowsTheHelpOverTheListsWithTheCloseButtonAcrossTheWindow)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("RST", true));
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    // The help is the last entry, so its index depends on the categories: 4 without them, 7 with
    // the two of the other-library tests.
    t.input().chooseContour(contours::Help(w.Combo1));
    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_TRUE(w.Text2.visible);
    EXPECT_EQ(w.Command1.caption, "Закрыть (F10)");
    EXPECT_EQ(w.Command1.rect.width, w.ClientWidth);
    EXPECT_EQ(t.entries(0), Names{"RST"}) << "the lists keep the contour shown before";
}

}  // namespace
}  // namespace vmu::test
