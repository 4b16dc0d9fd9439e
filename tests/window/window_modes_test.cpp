/*
 * Checks the two functions that switch the window's state. SetActivePane stores the pane and then,
 * depending on the mode, changes either the caption of the move button or the mode itself.
 * ExitViewMode brings the window back from a side view or the help to the normal mode, with its
 * lists, captions and Tab stops. The tests set modes by hand or through key presses, and the
 * starting mode decides the outcome.
 */
#include <gtest/gtest.h>

#include "events/exit_view.h"
#include "support/test_window.h"
#include "window/contours.h"
#include "window/window_modes.h"

namespace vmu::test {
namespace {

// Modes are given as numbers and cast to WindowMode, so the rows depend on the numeric values of
// that enum.
struct PaneRow {
    const char* name;
    std::uint8_t mode;
    std::uint8_t pane;
    std::uint8_t modeAfter;
    const char* caption;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const PaneRow& row, std::ostream* out)
{
    *out << row.name;
}

class SetActivePaneRows : public ::testing::TestWithParam<PaneRow> {};

TEST_P(SetActivePaneRows, SetsThePaneAndTheMoveCaptionOrTheViewMode)
{
    const PaneRow& row = GetParam();
    TestWindow t;
    frmMain& w = t.start();
    // A text the function would not write itself, so that an untouched caption can be told from a
    // rewritten one.
    w.Command1.caption = "as before";
    w.Mode = static_cast<WindowMode>(row.mode);
    SetActivePane(w, row.pane);
    EXPECT_EQ(w.Pane, row.pane);
    EXPECT_EQ(w.Mode, static_cast<WindowMode>(row.modeAfter));
    EXPECT_EQ(w.Command1.caption, row.caption);
}

// In modes 2 and 3 the pane picks the caption and the mode stays. In modes 0 and 1 the mode takes
// the number of the pane, so mode 0 with pane 1 gives 1, and the caption stays. Pane 7 is stored
// but has no caption of its own.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetActivePaneRows,
    ::testing::Values(PaneRow{"NormalInstalled", 2, 0, 2, "Перенести (F6) >>"},
                      PaneRow{"NormalReserve", 2, 1, 2, "<< Перенести (F6)"},
                      PaneRow{"HelpReserve", 3, 1, 3, "<< Перенести (F6)"},
                      PaneRow{"OtherPaneLeavesTheCaption", 2, 7, 2, "as before"},
                      PaneRow{"QuickViewFollowsThePane", 0, 1, 1, "as before"},
                      PaneRow{"CategoryEditingFollowsThePane", 1, 0, 0, "as before"}),
    [](const ::testing::TestParamInfo<PaneRow>& info) { return std::string(info.param.name); });

TEST(ExitViewMode, RestoresTheNormalModeFromTheQuickView)
{
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    t.dictionary("b.idx", "B", 1, false);
    frmMain& w = t.start();
    t.input().press(keys::F3);
    ASSERT_EQ(w.Label1[1].caption, "Просмотр");
    // From here the window is given more traces of a view than the key press needs to leave, so
    // that one call has to undo them all.
    w.lstCheck.visible = true;
    w.lstCheck.items.push_back({"A", true});
    w.List1[1].tabStop = false;
    w.Command2.caption = "Отмена";
    ExitViewMode(w);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_TRUE(w.List1[0].visible && w.List1[1].visible);
    EXPECT_TRUE(w.List1[0].tabStop && w.List1[1].tabStop);
    // The counts replace the view's heading: one dictionary is installed and one, added with
    // false, lies in reserve.
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 1");
    EXPECT_EQ(w.Command1.caption, "Перенести (F6) >>");
    EXPECT_EQ(w.Command2.caption, "Выйти");
    EXPECT_FALSE(w.Text2.visible);
    EXPECT_FALSE(w.lstCheck.visible);
    EXPECT_TRUE(w.lstCheck.items.back().checked) << "the ticks stay";
}

TEST(ExitViewMode, LeavingTheHelpReturnsToTheDictionaries)
{
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    t.module("RST", TestWindow::descriptor("RST", true));
    frmMain& w = t.start();
    // Bibles is chosen before the help, so the return to the dictionaries cannot be mistaken for a
    // return to the contour shown before.
    t.input().chooseContour(contours::Bibles);
    t.input().press(keys::F1);
    ASSERT_TRUE(w.HelpEntrySelected());
    ExitViewMode(w);
    EXPECT_EQ(w.Contour(), contours::Dictionaries);
    // The list has to be filled anew as well, or it would not match the contour.
    EXPECT_EQ(t.entries(0), std::vector<std::string>{"a.idx"});
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_FALSE(w.Text2.visible);
}

TEST(ExitViewMode, TheHelpEntryOutsideTheHelpModeStaysSelected)
{
    TestWindow t;
    frmMain& w = t.start();
    // Help is the last entry of the combo. Selecting it by hand leaves the mode alone, which sets
    // up a help entry without the help mode.
    w.Combo1.selected = w.Combo1.last();
    w.Mode = WindowMode::SideViewOfInstalled;
    ExitViewMode(w);
    // The move to the dictionaries depends on the mode, not on the selected entry.
    EXPECT_TRUE(w.HelpEntrySelected());
    EXPECT_EQ(w.Mode, WindowMode::Normal);
}

}  // namespace
}  // namespace vmu::test
