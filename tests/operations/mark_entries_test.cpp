/*
 * Drives the main window with keys and clicks and checks which list entries end up marked, what
 * the titles and the info pane then say, and when marking is refused with a beep. A test puts its
 * modules into the TestWindow's tree, starts the window, chooses a contour and focuses a list
 * before it sends the keys under test. Index 0 of List1 and Label1 is the installed side, index 1
 * the reserve.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_window.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

/// Four installed Bibles, their contour shown, the installed list focused (A selected).
frmMain& showFourBibles(TestWindow& t)
{
    for (const char* name : {"A", "B", "C", "D"}) {
        t.module(name, TestWindow::descriptor(name, true, 66));
    }
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().focus(Control::List0);
    return w;
}

// Insert toggles the mark and then steps down, so Up has to bring the selection back to A before
// the second Insert can clear it. Both times the selection ends on B, which is why Text1 describes
// B, under a count line while something is marked.
TEST(MarkEntries, InsertMarksTheSelectedEntryAndSelectsTheNext)
{
    TestWindow t;
    frmMain& w = showFourBibles(t);
    t.input().press(keys::Insert);
    EXPECT_TRUE(w.List1[0].marked(0));
    EXPECT_EQ(w.List1[0].selected, 1);
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 4 (1)");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 0");
    EXPECT_EQ(w.Text1.text(), "Отмечено: 1\r\nB, ВЗ, НЗ, 66 книг");
    t.input().press(keys::Up);
    t.input().press(keys::Insert);
    EXPECT_FALSE(w.List1[0].marked(0));
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 4");
    EXPECT_EQ(w.Text1.text(), "B, ВЗ, НЗ, 66 книг");
    EXPECT_EQ(t.beeper.beeps, 0);
}

// Ctrl+A marks all four when none is marked and clears them when all are. At zero the title drops
// the brackets instead of showing (0).
TEST(MarkEntries, CtrlAMarksAllAndThenNone)
{
    TestWindow t;
    frmMain& w = showFourBibles(t);
    t.input().press(keys::CtrlA);
    EXPECT_EQ(w.List1[0].markedCount(), 4);
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 4 (4)");
    t.input().press(keys::CtrlA);
    EXPECT_EQ(w.List1[0].markedCount(), 0);
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 4");
}

// With the focus in Text1 the key neither marks entries nor counts as a refusal, hence no beep.
TEST(MarkEntries, CtrlAInATextPaneIsThePanes)
{
    TestWindow t;
    frmMain& w = showFourBibles(t);
    t.input().focus(Control::Text1);
    t.input().press(keys::CtrlA);
    EXPECT_EQ(w.List1[0].markedCount(), 0);
    EXPECT_EQ(t.beeper.beeps, 0);
}

// The third argument asks for a range: from selected entry 1 to clicked entry 3 gives B, C, D.
// With false the click toggles just its own entry, so C loses its mark, and the selection still
// moves there.
TEST(MarkEntries, ShiftClickMarksFromTheSelectedEntryToTheOneClicked)
{
    TestWindow t;
    frmMain& w = showFourBibles(t);
    t.input().clickListEntry(0, 1);
    w.onListMarkClick(0, 3, true);
    EXPECT_EQ(w.List1[0].markedEntries(), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(w.List1[0].selected, 3);
    w.onListMarkClick(0, 2, false);
    EXPECT_EQ(w.List1[0].markedEntries(), (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(w.List1[0].selected, 2);
}

// Contour 1 is chosen again here: listing even the same contour starts without marks.
TEST(MarkEntries, AnotherContourDropsTheMarks)
{
    TestWindow t;
    frmMain& w = showFourBibles(t);
    t.input().press(keys::CtrlA);
    t.input().chooseContour(1);
    EXPECT_EQ(w.List1[0].markedCount(), 0);
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 4");
}

struct Refusal {
    const char* name;
    int key;  // the key that opens the mode
    const char* reason;
};

class MarkRefused : public ::testing::TestWithParam<Refusal> {};

// The beeps are compared with the count taken just before each key, since the loop may send two
// keys that both beep.
TEST_P(MarkRefused, InsertAndCtrlABeepWithTheReason)
{
    TestWindow t;
    t.tree.text("categories.lst", "A\r\nB\r\n");
    t.module("Book", TestWindow::descriptor("Book", false, 2));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().focus(Control::List0);
    t.input().press(GetParam().key);
    // The help text takes the focus, and Ctrl+A there selects its text.
    std::vector<int> refused{keys::Insert};
    if (w.Focus != Control::Text2) {
        refused.push_back(keys::CtrlA);
    }
    for (int key : refused) {
        const int beeps = t.beeper.beeps;
        t.input().press(key);
        EXPECT_EQ(t.beeper.beeps, beeps + 1);
        EXPECT_EQ(w.RefusalReason, GetParam().reason);
        EXPECT_EQ(w.List1[0].markedCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MarkRefused,
    ::testing::Values(Refusal{"Help", keys::F1, "В справке отмечать нечего"},
                      Refusal{"QuickView", keys::F3,
                              "При просмотре и правке категорий не отмечают: F10 закрывает их"},
                      Refusal{"CategoryEditing", keys::F8,
                              "При просмотре и правке категорий не отмечают: F10 закрывает их"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// All four Bibles are installed, so the focused reserve list has no entry to mark.
TEST(MarkEntries, AnEmptyListRefusesTheMarks)
{
    TestWindow t;
    frmMain& w = showFourBibles(t);
    t.input().focus(Control::List1);
    t.input().press(keys::Insert);
    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_EQ(w.RefusalReason, "Список пуст: отмечать нечего");
}

}  // namespace
}  // namespace vmu::test
