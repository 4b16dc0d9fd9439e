/*
 * Checks the move of one item between installed and reserve: what changes on disk, and how the
 * lists, titles, info pane, focus and side views follow. Most tests take a snapshot of the tree,
 * press F6 and compare the new snapshot with the old one or with movedIn, so a lost, altered or
 * leftover file fails them. Further groups cover refused moves, faults in single file operations,
 * other programs touching the file meanwhile and real locks on disk. A dictionary moves its index
 * file between two folders and can fall back to copying; a module has its descriptor renamed
 * within its folder and does not.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "operations/move_module.h"
#include "support/locked_file.h"
#include "support/test_window.h"
#include "window/keys.h"
#include "window/layout.h"

#ifdef __linux__
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>

#include <filesystem>
#endif

namespace vmu::test {
namespace {

using Snapshot = std::map<std::string, std::string>;
using Op = FaultyFileSystem::Op;

/// The tree as it is expected after a file moved from one place to another.
Snapshot movedIn(Snapshot tree, const std::string& from, const std::string& to)
{
    // Writing to the target replaces whatever the snapshot had there, so this also describes a
    // move over an existing file. at() throws if the source is missing, which exposes a wrong path
    // in a test.
    tree[to] = tree.at(from);
    tree.erase(from);
    return tree;
}

/// The lists as they stand, the counts in the titles agreeing with them, and a new listing
/// of the same contour giving the same entries.
void expectListsAsOnDisk(TestWindow& t)
{
    // Call this last: it clears the faults and chooses the contour again, which replaces the lists
    // and the selection. The captions are compared without a count of marks, so it fits neither
    // marked entries nor a side view, whose title differs.
    frmMain& w = t.window();
    const std::vector<std::string> installed = t.entries(0);
    const std::vector<std::string> reserve = t.entries(1);
    EXPECT_EQ(w.Label1[0].caption, "Установлено: " + std::to_string(installed.size()));
    EXPECT_EQ(w.Label1[1].caption, "Резерв: " + std::to_string(reserve.size()));
    t.fs.clearFaults();
    t.input().chooseContour(w.Contour());
    EXPECT_EQ(t.entries(0), installed);
    EXPECT_EQ(t.entries(1), reserve);
}

/// One installed Bible, "RST", its contour shown and the installed list focused.
void showOneInstalledBible(TestWindow& t)
{
    // The focus is set after the contour because F6 acts on the active pane and its selection.
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    t.start();
    t.input().chooseContour(1);
    t.input().focus(Control::List0);
}

// ---- Dictionaries and modules ----

TEST(MoveModule, F6MovesOnlyTheDictionarysIndexFile)
{
    // The start leaves the focus on the installed dictionaries with a.idx selected, so F6 can
    // follow at once. The page a.htm stays in Dictionaries: movedIn lets one file change its place
    // and no other.
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.tree.text("Dictionaries/a.htm", "<p>Alpha</p>");
    t.dictionary("b.idx", "Beta", 1);
    t.dictionary("c.idx", "Gamma", 3, false);
    frmMain& w = t.start();
    const Snapshot before = t.tree.snapshot();

    t.input().press(keys::F6);

    EXPECT_EQ(t.tree.snapshot(), movedIn(before, "Dictionaries/a.idx", "Dictionaries/Temp/a.idx"));
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"b.idx"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"a.idx", "c.idx"}));
    // Nothing stays selected in the list that was left, so that one item in the window is the
    // current one. In the reserve a.idx is put in its sorted place before c.idx, at index 0.
    EXPECT_EQ(w.List1[0].selected, -1);
    EXPECT_EQ(w.List1[1].selected, 0);
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(w.Command1.caption, "<< Перенести (F6)");
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 2");
    EXPECT_TRUE(w.Label1[1].bold);
    EXPECT_FALSE(w.Label1[0].bold);
    EXPECT_EQ(w.Text1.text(), "Alpha, 2 слова");
    EXPECT_EQ(w.Focus, Control::List1);  // the focus follows the item
    EXPECT_EQ(t.beeper.beeps, 0);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    expectListsAsOnDisk(t);
}

TEST(MoveModule, EnterInTheNormalModeRenamesOnlyTheDescriptorWithItsBytesUnchanged)
{
    TestWindow t;
    // Bytes above 127 and no final line break: the copy is byte for byte.
    t.tree.text("RST/velmora.ini", "BibleName = Синодальный\r\nBible = Y\r\nBookQty = 66");
    t.tree.text("RST/book01.htm", "<p>Бытие</p>");
    // The length is given because the literal starts with a zero byte and would otherwise make an
    // empty string.
    t.tree.file("RST/sub/data.bin", std::string("\0\x01\xff", 3));
    t.module("KJV", TestWindow::descriptor("King James", true, 66), false);
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().focus(Control::List0);
    const Snapshot before = t.tree.snapshot();

    t.input().press(keys::Enter);

    EXPECT_EQ(t.tree.snapshot(), movedIn(before, "RST/velmora.ini", "RST/velmora"));
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{}));
    // RST is inserted after KJV by name, not in front, and the selection goes with it.
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"KJV", "RST"}));
    EXPECT_EQ(w.List1[1].selectedText(), "RST");
    EXPECT_EQ(w.Text1.text(), "Синодальный, 66 книг");
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 0");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 2");
    expectListsAsOnDisk(t);
}

// With the reserve pane active the same button moves the other way, and its arrows change sides
// after the move because the active pane does.
TEST(MoveModule, TheMoveButtonMovesFromTheReservePane)
{
    TestWindow t;
    t.module("KJV", TestWindow::descriptor("King James", true, 66), false);
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().focus(Control::List1);
    ASSERT_EQ(w.Command1.caption, "<< Перенести (F6)");
    t.input().clickCommand1();
    EXPECT_TRUE(t.tree.exists("KJV/velmora.ini"));
    EXPECT_FALSE(t.tree.exists("KJV/velmora"));
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"KJV"}));
    EXPECT_EQ(w.Pane, 0);
    EXPECT_EQ(w.Command1.caption, "Перенести (F6) >>");
    EXPECT_TRUE(w.Label1[0].bold);
}

TEST(MoveModule, F6TwiceMovesTheItemBack)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1, false);
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    frmMain& w = t.start();
    const Snapshot before = t.tree.snapshot();
    t.input().press(keys::F6);
    // The second F6 needs no selecting in between: the first left a.idx selected in the active
    // reserve list.
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"a.idx"}));
    EXPECT_EQ(w.List1[0].selected, 0);
    EXPECT_EQ(w.Pane, 0);

    t.input().chooseContour(1);
    // The contour change does not put the focus on the list, so it is set again before F6.
    t.input().focus(Control::List0);
    t.input().press(keys::F6);
    EXPECT_TRUE(t.tree.exists("RST/velmora"));
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"RST"}));
    EXPECT_EQ(t.beeper.beeps, 0);
}

TEST(MoveModule, WorksInACategoryContourAndInTheCommentaries)
{
    TestWindow t;
    t.tree.text("categories.lst", "Толкования\r\n");
    t.module("Book", TestWindow::descriptor("Книга", false, 2, "Categories = |Толкования|\r\n"));
    t.module("Commentaries/Notes", "BibleName = Notes\r\nBookQty = 27\r\n");
    // This module has the same folder name as the commentary. The move must build its path from
    // the Commentaries contour, or it would rename this descriptor instead.
    t.module("Notes", TestWindow::descriptor("Not the commentary", false, 1));
    frmMain& w = t.start();
    // With one category it stands at entry 3, indented, and the commentaries follow at 5; the
    // numbers below rely on that.
    ASSERT_EQ(w.Combo1.entries[3], "    Толкования");
    t.input().chooseContour(3);
    ASSERT_EQ(t.entries(0), (std::vector<std::string>{"Book"}));
    t.input().focus(Control::List0);
    t.input().press(keys::F6);
    EXPECT_TRUE(t.tree.exists("Book/velmora"));
    EXPECT_FALSE(t.tree.exists("Book/velmora.ini"));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"Book"}));
    expectListsAsOnDisk(t);

    t.input().chooseContour(5);  // "Комментарии"
    t.input().focus(Control::List0);
    t.input().press(keys::F6);
    EXPECT_TRUE(t.tree.exists("Commentaries/Notes/velmora"));
    EXPECT_TRUE(
        t.tree.exists("Notes/velmora.ini"));  // the folder of the same name at the root stays
    EXPECT_EQ(w.Text1.text(), "Notes, 27 книг");
    expectListsAsOnDisk(t);
}

// ---- An item of the same name in the other state ----

TEST(MoveModule, ADictionaryOfTheSameNameInTheOtherFolderIsReplacedAndListedOnce)
{
    // The two files differ in title and number of articles, so the info line shows which one
    // survived: "New, 2 слова".
    TestWindow t;
    t.dictionary("a.idx", "New", 2);
    t.dictionary("a.idx", "Old", 5, false);
    t.dictionary("z.idx", "Zed", 1, false);
    frmMain& w = t.start();
    ASSERT_EQ(t.entries(1), (std::vector<std::string>{"a.idx", "z.idx"}));
    const Snapshot before = t.tree.snapshot();
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), movedIn(before, "Dictionaries/a.idx", "Dictionaries/Temp/a.idx"));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"a.idx", "z.idx"}));
    EXPECT_EQ(w.List1[1].selected, 0);
    // Still 2: the entry a.idx was already there and must not be inserted a second time.
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 2");
    EXPECT_EQ(w.Text1.text(), "New, 2 слова");
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    expectListsAsOnDisk(t);
}

// RST has both descriptors and is listed as installed. The move puts the current one over the
// stale one, and the info line must then come from the moved text.
TEST(MoveModule, AStaleReserveDescriptorBesideTheInstalledOneIsReplaced)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("Current", true, 66));
    t.tree.text("RST/velmora", "BibleName = Stale\r\nBible = Y\r\n");
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().focus(Control::List0);
    const Snapshot before = t.tree.snapshot();
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), movedIn(before, "RST/velmora.ini", "RST/velmora"));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"RST"}));
    EXPECT_EQ(w.Text1.text(), "Current, ВЗ, НЗ, 66 книг");
    expectListsAsOnDisk(t);
}

// ---- The guard ----

struct GuardRow {
    const char* name;
    // Runs after the start and before the snapshot, and brings the window into the state in which
    // F6 must be refused.
    std::function<void(TestWindow&)> setUp;
    /// What the window says beside the beep.
    const char* reason;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const GuardRow& row, std::ostream* out)
{
    *out << row.name;
}

class MoveGuard : public ::testing::TestWithParam<GuardRow> {};

// A refusal is not a failure: it beeps once and sets a reason, but no dialog appears. The tree and
// both lists are compared with their state after setUp, so whatever setUp itself changed is not
// counted.
TEST_P(MoveGuard, BeepsOnceNamesTheReasonAndChangesNothing)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    t.start();
    GetParam().setUp(t);
    const Snapshot before = t.tree.snapshot();
    const std::vector<std::string> installed = t.entries(0);
    const std::vector<std::string> reserve = t.entries(1);
    t.input().press(keys::F6);
    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_EQ(t.window().RefusalReason, GetParam().reason);
    EXPECT_EQ(t.window().Refusals, 1u);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.entries(0), installed);
    EXPECT_EQ(t.entries(1), reserve);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

// Title search results as the search leaves them: help mode, the lists holding the finds.
void showSearchResults(TestWindow& t)
{
    // The state is built by hand in the order a search would need: F1 first, since it changes the
    // lists and the text, then the found entry, the flag and the selection.
    frmMain& w = t.window();
    t.input().press(keys::F1);
    w.Combo1.setEntry(w.Combo1.last(), "! Син");
    w.List1[0].assign({"RST"});
    w.List1[1].clear();
    w.SearchResultsListed = true;
    // The help text is hidden so that the lists with the finds are in view.
    w.Text2.visible = false;
    w.List1[0].selected = 0;
}

// The first row works because no dictionary is in the reserve, so Tab leads to an empty list. Two
// rows select an entry by hand under the help text, to show that the mode refuses the move and not
// a missing selection. In the last row F3 has left the plain help mode for a side view, so F6 gets
// as far as the entry itself and gives another reason.
const GuardRow kGuardRows[] = {
    {"EmptyActiveList", [](TestWindow& t) { t.input().press(keys::Tab); },
     "Список пуст: переносить нечего"},
    {"NoSelectedEntry", [](TestWindow& t) { t.window().List1[0].selected = -1; },
     "Ничего не выбрано"},
    {"HelpMode", [](TestWindow& t) { t.input().press(keys::F1); }, "F6 в справке не переносит"},
    {"HelpModeWithASelectedLeftover",
     [](TestWindow& t) {
         t.input().press(keys::F1);
         t.window().List1[0].selected = 0;
     },
     "F6 в справке не переносит"},
    {"SearchResultsShown", showSearchResults, "F6 в справке не переносит"},
    {"QuickViewUnderTheHelpText",
     [](TestWindow& t) {
         t.input().press(keys::F1);
         t.window().List1[0].selected = 0;
         t.input().press(keys::F3);
         ASSERT_EQ(t.window().Mode, WindowMode::SideViewOfInstalled);
     },
     "Эта запись не переносится: выберите контур"},
};

INSTANTIATE_TEST_SUITE_P(Rows, MoveGuard, ::testing::ValuesIn(kGuardRows),
                         [](const ::testing::TestParamInfo<GuardRow>& info) {
                             return std::string(info.param.name);
                         });

// The counterpart of the guard rows: in the plain search results F6 is refused, but once F3 shows
// the found module the same key moves it. The reserve list then holds it, and the view changes to
// that side.
TEST(MoveModule, AFoundModuleMovesFromItsQuickView)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    frmMain& w = t.start();
    showSearchResults(t);
    t.input().press(keys::F3);
    ASSERT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    t.input().press(keys::F6);
    EXPECT_TRUE(t.tree.exists("RST/velmora"));
    EXPECT_FALSE(t.tree.exists("RST/velmora.ini"));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"RST"}));
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfReserve);
    EXPECT_EQ(w.Text1.text(), "Синодальный, ВЗ, НЗ, 66 книг");
    EXPECT_EQ(t.beeper.beeps, 0);
}

// ---- Side views: Mode follows the pane ----

TEST(MoveModule, InQuickViewTheViewFollowsTheItem)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1, false);
    frmMain& w = t.start();
    t.input().press(keys::F3);
    ASSERT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    // Kept to show that the view still describes the same item after the move, although it changes
    // sides.
    const std::string text = w.Text2.text();
    t.input().press(keys::F6);
    EXPECT_TRUE(t.tree.exists("Dictionaries/Temp/a.idx"));
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfReserve);
    EXPECT_EQ(w.List1[1].selectedText(), "a.idx");
    EXPECT_EQ(w.Text2.text(), text);
    EXPECT_TRUE(w.Text2.visible);
    EXPECT_EQ(w.Text2.rect.left, w.Label1[0].rect.left);  // now over the installed list
    // The title over the covered list names the view instead of a count; the count comes back when
    // F10 closes the view, as the last line checks.
    EXPECT_EQ(w.Label1[0].caption, "Просмотр");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 2");
    // Only the list beside the view can be reached with Tab, so the tab stop has to change sides
    // with the item.
    EXPECT_TRUE(w.List1[1].tabStop);
    EXPECT_FALSE(w.List1[0].tabStop);
    EXPECT_EQ(w.Focus, Control::List1);
    EXPECT_EQ(w.Command1.caption, "Закрыть (F10)");
    t.input().press(keys::F6);  // and back
    EXPECT_TRUE(t.tree.exists("Dictionaries/a.idx"));
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_EQ(w.Label1[1].caption, "Просмотр");
    t.input().press(keys::F10);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 1");
}

TEST(MoveModule, InCategoryEditingTheCheckListFollowsTheItem)
{
    TestWindow t;
    t.tree.text("categories.lst", "a\r\nb\r\n");
    t.module("Book", TestWindow::descriptor("Книга", false, 2, "Categories = |b|\r\n"));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().focus(Control::List0);
    // Category editing as F8 sets it up.
    w.Mode = SideViewOf(w.Pane);
    LayoutCategoryMode(w);
    w.List1[1].visible = false;
    w.Command2.caption = "Закрыть (F10)";
    w.Command1.caption = "Сохранить (Enter)";
    t.input().press(keys::F6);
    EXPECT_TRUE(t.tree.exists("Book/velmora"));
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfReserve);
    EXPECT_EQ(w.Pane, 1);
    EXPECT_TRUE(w.lstCheck.visible);
    // After the move the two sides are exchanged: the reserve list is shown again and the
    // installed one hidden under the check list.
    EXPECT_TRUE(w.List1[1].visible);
    EXPECT_FALSE(w.List1[0].visible);
    EXPECT_EQ(w.lstCheck.rect.left, w.Label1[0].rect.left);
    EXPECT_EQ(w.Label1[0].caption, "Категории");
    EXPECT_EQ(w.Command1.caption, "Сохранить (Enter)");
    // The ticks still show the Book's own categories, a not ticked and b ticked.
    EXPECT_FALSE(w.lstCheck.items[0].checked);
    EXPECT_TRUE(w.lstCheck.items[1].checked);
    EXPECT_EQ(w.Focus, Control::List1);
    EXPECT_EQ(w.List1[1].selectedText(), "Book");
}

// ---- The focus follows the item ----

TEST(MoveModule, F6MovesTheFocusToTheListThatNowHoldsTheItemKeepingItSelected)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1, false);
    t.dictionary("c.idx", "Gamma", 3, false);
    frmMain& w = t.start();
    ASSERT_EQ(w.Focus, Control::List0);

    t.input().press(keys::F6);

    EXPECT_EQ(w.Focus, Control::List1);
    EXPECT_EQ(w.List1[1].selectedText(), "a.idx");
    EXPECT_EQ(w.List1[0].selected, -1);
    EXPECT_EQ(w.Text1.text(), "Alpha, 2 слова");
    EXPECT_TRUE(w.Label1[1].bold);
    EXPECT_FALSE(w.Label1[0].bold);
}

TEST(MoveModule, DownThenF6AfterAMoveMovesTheItemTheInfoPaneDescribes)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1);
    t.dictionary("c.idx", "Gamma", 3, false);
    frmMain& w = t.start();
    // The reserve is now a.idx, c.idx with a.idx selected, so Down reaches c.idx. If the focus had
    // stayed on the installed list, Down would select b.idx and F6 would move the wrong file.
    t.input().press(keys::F6);  // a.idx to the reserve, before c.idx

    t.input().press(keys::Down);
    EXPECT_EQ(w.Text1.text(), "Gamma, 3 слова");
    t.input().press(keys::F6);

    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"b.idx", "c.idx"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"a.idx"}));
    EXPECT_TRUE(t.tree.exists("Dictionaries/c.idx"));
    EXPECT_EQ(w.Focus, Control::List0);
    EXPECT_EQ(w.List1[0].selectedText(), "c.idx");
    EXPECT_EQ(w.Text1.text(), "Gamma, 3 слова");
}

// Here the focus was on the button and not on a list, so it stays there and the button can be
// pressed again; the selection follows the item all the same.
TEST(MoveModule, AMoveFromTheButtonLeavesTheFocusOnTheButton)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1, false);
    frmMain& w = t.start();

    t.input().clickCommand1();

    EXPECT_TRUE(t.tree.exists("Dictionaries/Temp/a.idx"));
    EXPECT_EQ(w.Focus, Control::Command1);
    EXPECT_EQ(w.List1[1].selectedText(), "a.idx");
    EXPECT_EQ(w.List1[0].selected, -1);
}

// The keys of the side view must go to the list that now holds the item. The reserve is a.idx,
// c.idx after the first move, so Down shows c.idx, and the second F6 brings it back along with the
// view.
TEST(MoveModule, InQuickViewDownThenF6AfterAMoveMovesTheItemTheViewShows)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1);
    t.dictionary("c.idx", "Gamma", 3, false);
    frmMain& w = t.start();
    t.input().press(keys::F3);
    t.input().press(keys::F6);
    ASSERT_EQ(w.Focus, Control::List1);

    t.input().press(keys::Down);
    EXPECT_EQ(w.List1[1].selectedText(), "c.idx");
    EXPECT_EQ(w.Text1.text(), "Gamma, 3 слова");
    t.input().press(keys::F6);

    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"b.idx", "c.idx"}));
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_EQ(w.Focus, Control::List0);
    EXPECT_EQ(w.List1[0].selectedText(), "c.idx");
    EXPECT_EQ(w.Text1.text(), "Gamma, 3 слова");
}

// The two modules have opposite categories, Book b and Other a, so the ticks tell which item the
// check list is showing after each key.
TEST(MoveModule, InCategoryEditingDownThenF6AfterAMoveMovesTheItemTheTicksShow)
{
    TestWindow t;
    t.tree.text("categories.lst", "a\r\nb\r\n");
    t.module("Book", TestWindow::descriptor("Книга", false, 2, "Categories = |b|\r\n"));
    t.module("Other", TestWindow::descriptor("Другая", false, 3, "Categories = |a|\r\n"), false);
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().focus(Control::List0);
    t.input().press(keys::F8);
    ASSERT_TRUE(w.lstCheck.visible);
    t.input().press(keys::F6);
    ASSERT_EQ(w.Focus, Control::List1);
    ASSERT_EQ(w.List1[1].selectedText(), "Book");

    t.input().press(keys::Down);
    EXPECT_EQ(w.List1[1].selectedText(), "Other");
    EXPECT_TRUE(w.lstCheck.items[0].checked);
    EXPECT_FALSE(w.lstCheck.items[1].checked);
    t.input().press(keys::F6);

    EXPECT_TRUE(t.tree.exists("Other/velmora.ini"));
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(w.Focus, Control::List0);
    EXPECT_EQ(w.List1[0].selectedText(), "Other");
    EXPECT_TRUE(w.lstCheck.items[0].checked);
}

// ---- Failures: never a file lost, never a third state ----

struct FaultRow {
    const char* name;
    bool dictionary;
    // A file of the same name already lies in the target place and would be replaced.
    bool targetExists;
    bool byCopy;  // the direct rename is refused, as between volumes: the move copies
    Op op;
    // Which call of that operation fails, counted from 1.
    int nth;
    bool moves;  // the fault does not stop the move
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const FaultRow& row, std::ostream* out)
{
    *out << row.name;
}

class MoveFaults : public ::testing::TestWithParam<FaultRow> {};

// A dictionary whose direct rename fails is copied instead, so that fault does not stop it; a
// module has no such second way and stays. The read fault does not stop the move either, because
// the read is the info pane's and comes afterwards. In the copying rows a fault before or at the
// deletion of the source must lead back to the old tree, the replaced file included.
TEST_P(MoveFaults, LeaveTheTreeAsItWasOrFullyMoved)
{
    const FaultRow& row = GetParam();
    TestWindow t;
    std::string source;
    std::string target;
    if (row.dictionary) {
        t.dictionary("a.idx", "Alpha", 2);
        t.dictionary("b.idx", "Beta", 1, false);
        if (row.targetExists) {
            t.dictionary("a.idx", "Old alpha", 4, false);
        }
        source = "Dictionaries/a.idx";
        target = "Dictionaries/Temp/a.idx";
    } else {
        t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
        t.module("KJV", TestWindow::descriptor("King James", true, 66), false);
        if (row.targetExists) {
            t.tree.text("RST/velmora", "BibleName = Stale\r\n");
        }
        source = "RST/velmora.ini";
        target = "RST/velmora";
    }
    frmMain& w = t.start();
    if (!row.dictionary) {
        t.input().chooseContour(1);
        t.input().focus(Control::List0);
    }
    const Snapshot before = t.tree.snapshot();
    const std::vector<std::string> installed = t.entries(0);
    const std::vector<std::string> reserve = t.entries(1);
    if (row.byCopy) {
        // Set on the full source path, so renames of the copy and of the replaced file are still
        // allowed.
        t.fs.failPathsContaining(Op::Rename, t.tree.path(source));
    }
    // Set just before the key, so the operations counted are those of the move and not of the
    // start.
    t.fs.failNth(row.op, row.nth);

    t.input().press(keys::F6);

    const Snapshot after = t.tree.snapshot();
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    // Either outcome must be complete: the tree equals one of two snapshots, and a move that
    // succeeded by the second way gives no warning.
    if (row.moves) {
        EXPECT_EQ(after, movedIn(before, source, target));
        EXPECT_TRUE(t.dialogs.warnings.empty());
        EXPECT_EQ(w.Pane, 1);
    } else {
        EXPECT_EQ(after, before);
        ASSERT_EQ(t.dialogs.warnings.size(), 1u);
        EXPECT_EQ(t.dialogs.warnings[0].title, "Перенос");
        EXPECT_NE(t.dialogs.warnings[0].text.find("Не удалось перенести «"), std::string::npos);
        EXPECT_EQ(t.entries(0), installed);
        EXPECT_EQ(t.entries(1), reserve);
        EXPECT_EQ(w.Pane, 0);
        // After a failure the item stays selected in its old pane, so the key can simply be
        // pressed again.
        EXPECT_EQ(w.List1[0].selected, 0);
    }
    EXPECT_EQ(t.beeper.beeps, 0);
    expectListsAsOnDisk(t);
}

// Renames are counted from the refused direct one in the rows that move by copy: 2 sets a
// replaced file aside (or renames the copy into place when there is none), 3 renames the copy
// over the target.
const FaultRow kFaultRows[] = {
    {"RenameFails", true, false, false, Op::Rename, 1, true},
    {"InfoReadFails", true, false, false, Op::Read, 1, true},
    {"ReplacingRenameFails", true, true, false, Op::Rename, 1, true},
    {"ModuleRenameFails", false, false, false, Op::Rename, 1, false},
    {"ModuleReplacingRenameFails", false, true, false, Op::Rename, 1, false},
    {"ByCopyCopyFails", true, false, true, Op::Copy, 1, false},
    {"ByCopyFlushFails", true, false, true, Op::Flush, 1, false},
    {"ByCopyRenameFails", true, false, true, Op::Rename, 2, false},
    {"ByCopySourceDeleteFails", true, false, true, Op::Remove, 1, false},
    {"ByCopyNoSecondRemoval", true, false, true, Op::Remove, 2, true},
    {"ByCopyReplacingAsideFails", true, true, true, Op::Rename, 2, false},
    {"ByCopyReplacingCopyFails", true, true, true, Op::Copy, 1, false},
    {"ByCopyReplacingFlushFails", true, true, true, Op::Flush, 1, false},
    {"ByCopyReplacingRenameOverFails", true, true, true, Op::Rename, 3, false},
    {"ByCopyReplacingSourceDeleteFails", true, true, true, Op::Remove, 1, false},
    {"ByCopyReplacingAsideRemovalFails", true, true, true, Op::Remove, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Rows, MoveFaults, ::testing::ValuesIn(kFaultRows),
                         [](const ::testing::TestParamInfo<FaultRow>& info) {
                             return std::string(info.param.name);
                         });

// The refused rename forces a copy, then the source cannot be deleted and the copy cannot be taken
// back, as "a.idx" is in both paths. No bytes may be lost, the item stays listed as installed, and
// the warning has to name the extra file.
TEST(MoveModule, WhenNeitherTheSourceNorTheCopyCanBeDeletedBothStayWhole)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.tree.dir("Dictionaries/Temp");
    t.start();
    const std::string bytes = t.tree.read("Dictionaries/a.idx");
    t.fs.failPathsContaining(Op::Rename, t.tree.path("Dictionaries/a.idx"));
    t.fs.failPathsContaining(Op::Remove, "a.idx");
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.read("Dictionaries/a.idx"), bytes);
    EXPECT_EQ(t.tree.read("Dictionaries/Temp/a.idx"), bytes);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find(t.tree.path("Dictionaries/Temp/a.idx")),
              std::string::npos);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"a.idx"}));
    EXPECT_TRUE(t.entries(1).empty());
}

// The renames come in this order: 1 the refused direct one, 2 the old file set aside, 3 the copy
// into place, 4 the old file back. The first removal is that of the source, and its failure is
// what starts the way back.
TEST(MoveModule, WhenTheCopyCannotBeTakenBackTheItemIsReportedInBothPlaces)
{
    TestWindow t;
    t.dictionary("a.idx", "New", 2);
    t.dictionary("a.idx", "Old", 3, false);
    t.start();
    const std::string newBytes = t.tree.read("Dictionaries/a.idx");
    t.fs.failPathsContaining(Op::Rename, t.tree.path("Dictionaries/a.idx"));  // by copy
    t.fs.failNth(Op::Remove, 1);                                              // the source stays
    t.fs.failNth(Op::Rename, 4);  // and the replaced file cannot go back over the copy
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.read("Dictionaries/a.idx"), newBytes);
    EXPECT_EQ(t.tree.read("Dictionaries/Temp/a.idx"), newBytes);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find("Проверьте эти файлы"), std::string::npos);
}

TEST(MoveModule, ASourceThatAnotherProgramMovesMeanwhileIsNeverDeletedAtItsNewPlace)
{
    // Another program makes the same move while this one copies (two moves at once): the
    // source is gone when this move comes to delete it. The copy that now stands for the item
    // must stay, and the item must be in exactly one place.
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.tree.dir("Dictionaries/Temp");
    t.start();
    const std::string bytes = t.tree.read("Dictionaries/a.idx");
    const std::string source = t.tree.path("Dictionaries/a.idx");
    t.fs.failPathsContaining(Op::Rename, source);  // by copy
    // The hook is called with the operation and the path before the file system carries it out.
    // Deleting the source at that moment leaves the window's own deletion with a file that is
    // already gone.
    t.fs.meanwhile = [&](Op op, const std::string& path) {
        if (op == Op::Remove && path == source) {
            std::remove(source.c_str());
        }
    };
    t.input().press(keys::F6);
    EXPECT_FALSE(t.tree.exists("Dictionaries/a.idx"));
    EXPECT_EQ(t.tree.read("Dictionaries/Temp/a.idx"), bytes);
    // The missing source counts as the end of the move, not as a reason to take back the copy,
    // which is now the one file left.
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

// The hook makes the very rename the window is about to make, so the window's own rename finds no
// source. The descriptor is already in its new place and must stay there; the warning says the
// file was not found.
TEST(MoveModule, ADescriptorRenamedByAnotherProgramDuringTheMoveIsLeftWhereItWent)
{
    TestWindow t;
    showOneInstalledBible(t);
    const std::string bytes = t.tree.read("RST/velmora.ini");
    const std::string source = t.tree.path("RST/velmora.ini");
    t.fs.meanwhile = [&](Op op, const std::string& path) {
        if (op == Op::Rename && path == source) {
            std::rename(source.c_str(), t.tree.path("RST/velmora").c_str());
        }
    };
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.read("RST/velmora"), bytes);
    EXPECT_FALSE(t.tree.exists("RST/velmora.ini"));
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find("не найден"), std::string::npos);
}

// The flush fails after the copy was written under a temporary name, and then that file cannot be
// removed. The warning must not claim that the files are as they were, and it gives the path of
// the leftover up to its changing ending.
TEST(MoveModule, AnUnfinishedCopyThatCannotBeRemovedIsNamedInTheWarning)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.tree.dir("Dictionaries/Temp");
    t.start();
    t.fs.failPathsContaining(Op::Rename, t.tree.path("Dictionaries/a.idx"));  // by copy
    t.fs.failNth(Op::Flush, 1);
    t.fs.failPathsContaining(Op::Remove, ".vmu-tmp-");  // an append-only folder
    t.input().press(keys::F6);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    const std::string& text = t.dialogs.warnings[0].text;
    EXPECT_EQ(text.find("остались как были"), std::string::npos) << text;
    EXPECT_NE(text.find(t.tree.path("Dictionaries/Temp/a.idx.vmu-tmp-")), std::string::npos)
        << text;
}

TEST(MoveModule, AnItemThatVanishedSinceTheListingIsReportedAndNothingChanges)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1);
    frmMain& w = t.start();
    // Deleted straight on disk after the listing, so the window still shows an entry whose file is
    // gone.
    std::remove(t.tree.path("Dictionaries/a.idx").c_str());
    const Snapshot before = t.tree.snapshot();
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text,
              "Не удалось перенести «a.idx»: файл " + t.tree.path("Dictionaries/a.idx") +
                  " не найден. Выберите контур заново, чтобы обновить списки.");
    // The failed move does not list the folder again, so the entry stays until the contour is
    // chosen anew, as the warning advises.
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"a.idx", "b.idx"}));
    EXPECT_EQ(w.Pane, 0);
    EXPECT_EQ(t.beeper.beeps, 0);
}

// The descriptor already has its reserve name when F6 comes. The module is still listed as
// installed, so the move looks for the installed name, does not find it and must leave the other
// file alone.
TEST(MoveModule, AModuleWhoseDescriptorWasMovedByAnotherProgramIsNotMovedAgain)
{
    TestWindow t;
    showOneInstalledBible(t);
    std::rename(t.tree.path("RST/velmora.ini").c_str(), t.tree.path("RST/velmora").c_str());
    const Snapshot before = t.tree.snapshot();
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"RST"}));
}

// The move does not create the folder. Rename and copy both fail, and the warning gives the path
// that could not be written.
TEST(MoveModule, AMissingReserveFolderIsReportedAndNothingChanges)
{
    TestWindow t;
    t.tree.text("Dictionaries/a.idx", "Alpha\r\n");
    t.start();
    ASSERT_FALSE(t.tree.exists("Dictionaries/Temp"));
    const Snapshot before = t.tree.snapshot();
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text,
              "Не удалось перенести «a.idx»: не удалось записать файл " +
                  t.tree.path("Dictionaries/Temp/a.idx") + ". Файлы остались как были.");
    expectListsAsOnDisk(t);
}

TEST(MoveModule, AMoveListsNothingAndReadsOnlyTheMovedItemsDescriptor)
{
    TestWindow t;
    for (int i = 0; i < 30; ++i) {
        // Three-digit numbers keep the order by name equal to the order by number, so entry 12 is
        // M112.
        t.module("M" + std::to_string(100 + i),
                 TestWindow::descriptor("T" + std::to_string(i), true, i));
    }
    t.start();
    t.input().chooseContour(1);
    t.input().focus(Control::List0);
    t.input().clickListEntry(0, 12);
    // Counted after the click, whose own read for the info pane must not be added to those of the
    // move.
    const int reads = t.fs.count(Op::Read);
    const int listings = t.fs.count(Op::List);
    const int copies = t.fs.count(Op::Copy);
    const int renames = t.fs.count(Op::Rename);
    t.input().press(keys::F6);
    EXPECT_TRUE(t.tree.exists("M112/velmora"));
    EXPECT_EQ(t.fs.count(Op::List), listings);
    // One rename moves it and one puts the undo journal in place (a fresh library has none
    // to read yet); the one read is the info pane's, after the move.
    EXPECT_EQ(t.fs.count(Op::Rename) - renames, 2);
    EXPECT_EQ(t.fs.count(Op::Copy) - copies, 0);
    EXPECT_EQ(t.fs.count(Op::Read) - reads, 1);
}

// ---- Locked folders and files on the real disk ----

#ifdef __linux__
/// Makes a file or folder immutable for the test's time (root, and a file system with the
/// flag); for a folder, falls back to taking away its write permission. Whether the lock
/// holds is tried with a probe, since root writes through permissions.
class Lock {
public:
    // The immutable flag is tried first because it also binds root. Permissions are a second way
    // for folders only: whether a file can be renamed or deleted depends on its folder, so
    // changing the file's own mode would lock nothing.
    Lock(std::string path, bool folder)
        : m_path(std::move(path)), m_folder(folder), m_immutable(m_path)
    {
        if (!m_immutable.held() && m_folder) {
            m_chmod = ::chmod(m_path.c_str(), 0555) == 0;
        }
        // Having set a lock is not enough, because root passes a folder without write permission;
        // the probe decides.
        m_holds = (m_immutable.held() || m_chmod) && probeRefused();
    }
    ~Lock()
    {
        // Gives the folder its write permission back, without which the temporary tree could not
        // be removed. The immutable flag is left to its own member, and m_chmod is set only when
        // that flag did not hold.
        if (m_chmod) ::chmod(m_path.c_str(), 0755);
    }
    // A copy would release the same lock twice, the first time while the test still needs it.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool holds() const { return m_holds; }

private:
    bool probeRefused()
    {
        const std::string probe = m_folder ? m_path + "/.probe" : m_path + ".probe";
        if (m_folder) {
            // O_EXCL makes the call create the file or fail, so success proves that the folder
            // takes new files. The probe is then removed, or it would show up in the snapshot.
            const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0) return true;
            ::close(fd);
            ::unlink(probe.c_str());
            return false;
        }
        // A locked file can be neither renamed nor deleted.
        if (::rename(m_path.c_str(), probe.c_str()) != 0) return true;
        ::rename(probe.c_str(), m_path.c_str());
        // The file could be renamed, so it is not locked; it has its old name again by now.
        return false;
    }

    std::string m_path;
    bool m_folder;
    // Members are initialised in the order they are declared, and this one is built from m_path,
    // so it has to stay below it.
    ImmutableOnDisk m_immutable;
    bool m_chmod = false;
    bool m_holds = false;
};

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body; in a helper it would leave only the helper.
#define SKIP_UNLESS_LOCKED(lock)                                                                 \
    if (!(lock).holds())                                                                         \
    GTEST_SKIP() << "cannot lock a file or folder here (needs root for the immutable flag on a " \
                    "file system that has it, or a non-root user for folder permissions)"

void MakeReadOnly(const std::string& path)
{
    ::chmod(path.c_str(), 0444);
}
// Nothing to undo on Linux: deleting a file needs write permission on its folder, not on the file.
void MakeWritable(const std::string&) {}

#elif defined(_WIN32)
std::wstring Wide(const std::string& utf8)
{
    // The bytes go through u8string so that path reads them as UTF-8; from a plain string Windows
    // would use the active code page and spoil names that are not ASCII.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

/// Holds a file open for the test's time as another program may, sharing it for reading only:
/// it can then be read and copied but neither renamed nor deleted. A folder cannot be held
/// against new files that way, so its lock never holds.
class Lock {
public:
    Lock(const std::string& path, bool folder)
    {
        if (!folder) {
            // Deletion is not among the shared rights, and on Windows a rename needs it too, so
            // both are refused while the handle is open.
            m_handle = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        }
    }
    ~Lock()
    {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE and not with null, so that is the
        // value to test here and in holds().
        if (m_handle != INVALID_HANDLE_VALUE) CloseHandle(m_handle);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool holds() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    // Stays at this value for a folder, which makes holds() false and the test skip.
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

#define SKIP_UNLESS_LOCKED(lock) \
    if (!(lock).holds()) GTEST_SKIP() << "a folder cannot be locked against new files here"

void MakeReadOnly(const std::string& path)
{
    SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY);
}
// A read-only file would stay behind when the temporary tree is removed.
void MakeWritable(const std::string& path)
{
    // Setting the normal attribute clears the read-only one. If there is no file at the path the
    // call fails without further effect.
    SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif

#if defined(__linux__) || defined(_WIN32)

/// A module with its folder or its descriptor locked on disk.
struct LockedModuleRow {
    const char* name;
    // The path inside the test's tree; the field below says whether it is a folder, which the lock
    // treats differently.
    const char* locked;
    bool folder;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const LockedModuleRow& row, std::ostream* out)
{
    *out << row.name;
}

class MoveLockedModule : public ::testing::TestWithParam<LockedModuleRow> {};

// The lock is set after the start and the snapshot, so the listing can still read the module.
// Locking either the folder or the descriptor itself must stop the rename, and no copy may be
// tried in its place.
TEST_P(MoveLockedModule, RefusesTheMoveAndLeavesNoCopy)
{
    TestWindow t;
    showOneInstalledBible(t);
    const Snapshot before = t.tree.snapshot();
    Lock lock(t.tree.path(GetParam().locked), GetParam().folder);
    SKIP_UNLESS_LOCKED(lock);
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"RST"}));
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    MoveModuleOnDisk, MoveLockedModule,
    ::testing::Values(LockedModuleRow{"ALockedModuleFolder", "RST", true},
                      LockedModuleRow{"ALockedDescriptor", "RST/velmora.ini", false}),
    [](const ::testing::TestParamInfo<LockedModuleRow>& info) { return info.param.name; });

TEST(MoveModuleOnDisk, ALockedInstalledFolderKeepsTheDictionaryWhereItWas)
{
    // The copy into the reserve folder succeeds, the source cannot be deleted: the copy is
    // taken back.
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.tree.dir("Dictionaries/Temp");
    t.start();
    const Snapshot before = t.tree.snapshot();
    // The lock covers the entries of Dictionaries itself, not those of the Temp folder inside it.
    // So a.idx cannot leave by rename or deletion while a copy can still be written to Temp, which
    // leads the move to its last step before it fails.
    Lock lock(t.tree.path("Dictionaries"), true);
    SKIP_UNLESS_LOCKED(lock);
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text, "Не удалось перенести «a.idx»: не удалось удалить файл " +
                                              t.tree.path("Dictionaries/a.idx") +
                                              ". Файлы остались как были.");
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"a.idx"}));
}

TEST(MoveModuleOnDisk, AReadOnlyDescriptorIsMovedWholeOrLeftAsItWas)
{
    // Without write permission the copy cannot be flushed for a normal user; root writes
    // through. Either way there is no third state.
    TestWindow t;
    showOneInstalledBible(t);
    MakeReadOnly(t.tree.path("RST/velmora.ini"));
    const Snapshot before = t.tree.snapshot();
    t.input().press(keys::F6);
    const Snapshot after = t.tree.snapshot();
    // The outcome depends on the user and the system, so the test asks the window: no warning must
    // mean a complete move, one warning an unchanged tree.
    if (t.dialogs.warnings.empty()) {
        EXPECT_EQ(after, movedIn(before, "RST/velmora.ini", "RST/velmora"));
    } else {
        EXPECT_EQ(after, before);
        EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    }
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    expectListsAsOnDisk(t);
    // The file is at one of the two places depending on the outcome, so both are made writable.
    MakeWritable(t.tree.path("RST/velmora.ini"));
    MakeWritable(t.tree.path("RST/velmora"));
}
#endif

}  // namespace
}  // namespace vmu::test
