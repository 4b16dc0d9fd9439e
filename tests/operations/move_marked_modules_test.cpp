/*
 * Checks moving several marked items at once between the installed and the reserve list. A table
 * crosses four kinds of contour, three ways of marking and both directions, and lets the third of
 * four items fail, so that each case shows items moved, an item left behind and one warning. The
 * helpers translate a kind and a name into the contour, the list entry and the file on disk that
 * the test expects. Single tests then cover moving back, undo, a move where all fail, marks in the
 * other list and the quick view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path_join.h"
#include "support/test_window.h"
#include "window/keys.h"
#include "window/window_modes.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

// ---- The library of a row: four items of one contour in one state ----

enum class Kind { Dictionaries, Bibles, Category, Commentaries };
// rowName uses the values of both enums as indexes into its name arrays, so a new or moved value
// has to be matched there.
enum class Marking { CtrlA, Insert, CtrlClick };

/// Combo1 with the one category "Кат": the dictionaries, the Bibles, the other books, the
/// category, the books outside every category, the commentaries, the help.
int contourOf(Kind kind)
{
    switch (kind) {
    case Kind::Dictionaries: return 0;
    case Kind::Bibles: return 1;
    // This holds only while categories.lst has exactly one category; without any, the commentaries
    // would take number 3.
    case Kind::Category: return 3;
    case Kind::Commentaries: return 5;
    }
    return 0;
}

/// The entry an item has in its list.
std::string entryOf(Kind kind, const std::string& name)
{
    // Dictionaries are listed by file name with the extension, modules by their folder name.
    return kind == Kind::Dictionaries ? name + ".idx" : name;
}

/// Where the item's file lies in either state.
std::string fileOf(Kind kind, const std::string& name, bool installed)
{
    // A module's state is the name of its descriptor inside an unmoved folder, while a
    // dictionary's state is the folder its index file lies in.
    const std::string descriptor = installed ? "/velmora.ini" : "/velmora";
    switch (kind) {
    case Kind::Dictionaries:
        return (installed ? "Dictionaries/" : "Dictionaries/Temp/") + name + ".idx";
    case Kind::Bibles:
    case Kind::Category: return name + descriptor;
    case Kind::Commentaries: return "Commentaries/" + name + descriptor;
    }
    return {};
}

// The descriptor decides the contour: the Bible flag, a Categories line naming "Кат", or the
// Commentaries folder in the path. The names must match those contourOf and fileOf expect.
void addItem(TestWindow& t, Kind kind, const std::string& name, bool installed)
{
    switch (kind) {
    case Kind::Dictionaries: t.dictionary(name + ".idx", name, 1, installed); break;
    case Kind::Bibles: t.module(name, TestWindow::descriptor(name, true, 66), installed); break;
    case Kind::Category:
        t.module(name, TestWindow::descriptor(name, false, 2, "Categories = |Кат|\r\n"), installed);
        break;
    case Kind::Commentaries:
        t.module("Commentaries/" + name, TestWindow::descriptor(name, false, 2), installed);
        break;
    }
}

// In alphabetical order, so that they are also in list order. "Mid" is the item that fails; the
// faults are set by that text in the path, so no other name may contain it.
const std::vector<std::string> kNames{"Aaa", "Bbb", "Mid", "Zzz"};

std::vector<std::string> entriesOf(Kind kind, const std::vector<std::string>& names)
{
    std::vector<std::string> entries;
    for (const std::string& name : names) {
        entries.push_back(entryOf(kind, name));
    }
    return entries;
}

/// Marks Aaa, Mid and Zzz (Ctrl+A marks Bbb as well) in the focused list.
void mark(TestWindow& t, Marking marking, int list)
{
    frmMain& w = t.window();
    switch (marking) {
    case Marking::CtrlA: t.input().press(keys::CtrlA); break;
    case Marking::Insert:
        t.input().press(keys::Insert);  // Aaa, the selection goes on to Bbb
        t.input().press(keys::Down);
        t.input().press(keys::Insert);  // Mid
        t.input().press(keys::Insert);  // Zzz, the last: the selection stays
        break;
    case Marking::CtrlClick:
        // With false each click toggles one entry and leaves the earlier marks alone, so skipping
        // index 1 leaves Bbb unmarked.
        for (int index : {0, 2, 3}) {
            w.onListMarkClick(list, index, false);
        }
        break;
    }
}

struct Row {
    Kind kind;
    Marking marking;
    // True moves from installed to reserve; the items are then set up as installed.
    bool toReserve;
};

std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    const char* kinds[] = {"Dictionaries", "Bibles", "Category", "Commentaries"};
    const char* markings[] = {"CtrlA", "Insert", "CtrlClick"};
    return std::string(kinds[static_cast<int>(info.param.kind)]) +
           markings[static_cast<int>(info.param.marking)] +
           (info.param.toReserve ? "ToReserve" : "ToInstalled");
}

class MoveMarkedModules : public ::testing::TestWithParam<Row> {};

// One failing item must not stop those after it: Zzz comes after Mid and still moves. The failed
// item keeps its file and its place in the old list, and there is one warning for the whole key
// press.
TEST_P(MoveMarkedModules, AFaultInTheMiddleItemLeavesItAndMovesTheOthersWithOneWarning)
{
    const Row row = GetParam();
    const int from = row.toReserve ? 0 : 1;
    const int to = 1 - from;
    TestWindow t;
    t.tree.text("categories.lst", "Кат\r\n");
    // The reserve folder of the dictionaries has to exist, since a move does not create it and
    // each item would fail.
    t.tree.dir("Dictionaries/Temp");
    for (const std::string& name : kNames) {
        addItem(t, row.kind, name, row.toReserve);
    }
    frmMain& w = t.start();
    t.input().chooseContour(contourOf(row.kind));
    ASSERT_EQ(t.entries(from), entriesOf(row.kind, kNames));
    t.input().focus(from == 0 ? Control::List0 : Control::List1);
    mark(t, row.marking, from);
    const bool allMarked = row.marking == Marking::CtrlA;
    ASSERT_EQ(w.List1[from].markedCount(), allMarked ? 4 : 3);

    // Refusing the rename alone would not be enough: a dictionary is then copied instead, so the
    // copy and the write are refused for Mid as well.
    for (Op op : {Op::Rename, Op::Copy, Op::Write}) {
        t.fs.failPathsContaining(op, "Mid");
    }
    t.input().press(keys::F6);

    // Ctrl+A marked Bbb too, so it moves in that case; otherwise it stays beside Mid as an item
    // that was never asked to move.
    const std::vector<std::string> moved = allMarked ? std::vector<std::string>{"Aaa", "Bbb", "Zzz"}
                                                     : std::vector<std::string>{"Aaa", "Zzz"};
    const std::vector<std::string> stayed =
        allMarked ? std::vector<std::string>{"Mid"} : std::vector<std::string>{"Bbb", "Mid"};
    for (const std::string& name : moved) {
        EXPECT_TRUE(t.tree.exists(fileOf(row.kind, name, !row.toReserve))) << name;
        EXPECT_FALSE(t.tree.exists(fileOf(row.kind, name, row.toReserve))) << name;
    }
    for (const std::string& name : stayed) {
        EXPECT_TRUE(t.tree.exists(fileOf(row.kind, name, row.toReserve))) << name;
        EXPECT_FALSE(t.tree.exists(fileOf(row.kind, name, !row.toReserve))) << name;
    }
    ASSERT_EQ(t.dialogs.warnings.size(), 1U);
    const std::string& warning = t.dialogs.warnings.front().text;
    // The warning names the failed entry in quotes and none of those that moved.
    EXPECT_NE(warning.find("«" + entryOf(row.kind, "Mid") + "»"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("Aaa"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("Zzz"), std::string::npos) << warning;
    EXPECT_EQ(t.beeper.beeps, 0);

    // The moved items stand marked in the other list, the first of them selected there.
    EXPECT_EQ(t.entries(from), entriesOf(row.kind, stayed));
    EXPECT_EQ(t.entries(to), entriesOf(row.kind, moved));
    EXPECT_EQ(w.List1[to].markedEntries(), entriesOf(row.kind, moved));
    // Mid loses its mark although it stayed, so the next F6 acts on the moved items in the pane
    // that is now active.
    EXPECT_EQ(w.List1[from].markedCount(), 0);
    EXPECT_EQ(w.Pane, to);
    EXPECT_EQ(w.List1[to].selectedText(), entryOf(row.kind, moved.front()));
    EXPECT_EQ(w.List1[from].selected, -1);
    const std::string fromTitle = from == 0 ? "Установлено: " : "Резерв: ";
    const std::string toTitle = to == 0 ? "Установлено: " : "Резерв: ";
    EXPECT_EQ(w.Label1[from].caption, fromTitle + std::to_string(stayed.size()));
    // All moved items stand marked, so both numbers are the same: "Резерв: 3 (3)" after Ctrl+A
    // towards the reserve.
    EXPECT_EQ(w.Label1[to].caption,
              toTitle + std::to_string(moved.size()) + " (" + std::to_string(moved.size()) + ")");

    // A new listing finds the disk as the lists show it.
    t.fs.clearFaults();
    // The same contour again, read from disk: it must agree with the lists that the move changed
    // in place, and it drops the marks.
    t.input().chooseContour(contourOf(row.kind));
    EXPECT_EQ(t.entries(from), entriesOf(row.kind, stayed));
    EXPECT_EQ(t.entries(to), entriesOf(row.kind, moved));
    EXPECT_EQ(w.List1[to].markedCount(), 0);
}

// Four kinds, three markings and two directions make 24 rows.
std::vector<Row> allRows()
{
    std::vector<Row> rows;
    for (Kind kind : {Kind::Dictionaries, Kind::Bibles, Kind::Category, Kind::Commentaries}) {
        for (Marking marking : {Marking::CtrlA, Marking::Insert, Marking::CtrlClick}) {
            for (bool toReserve : {true, false}) {
                rows.push_back({kind, marking, toReserve});
            }
        }
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(MarksContoursDirections, MoveMarkedModules, ::testing::ValuesIn(allRows()),
                         rowName);

// ---- Beside the table ----

/// Three installed Bibles, their contour shown, the installed list focused.
frmMain& showThreeBibles(TestWindow& t)
{
    for (const char* name : {"A", "B", "C"}) {
        t.module(name, TestWindow::descriptor(name, true, 66));
    }
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().focus(Control::List0);
    return w;
}

TEST(MoveMarkedModulesAlone, F6TwiceMovesTheMarkedItemsBack)
{
    TestWindow t;
    frmMain& w = showThreeBibles(t);
    // The whole tree is compared later, so a file changed or left behind by either move would
    // show.
    const auto before = t.tree.snapshot();
    t.input().press(keys::CtrlA);
    t.input().press(keys::F6);
    EXPECT_EQ(t.entries(0), std::vector<std::string>{});
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(t.dialogs.warnings.empty());
    // The second F6 needs no new marking: the moved items are marked in the reserve list and that
    // pane is active.
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(w.List1[0].markedCount(), 3);
    EXPECT_EQ(w.Pane, 0);
    EXPECT_EQ(t.beeper.beeps, 0);
}

// "velmora" is in both descriptor names, so each rename is refused, and modules are not moved by
// copy instead. With nothing moved the pane, the lists and the marks stay, ready for another try,
// and the one warning gives the number of marked items.
TEST(MoveMarkedModulesAlone, WhenNoneCanMoveTheListsAndTheMarksStay)
{
    TestWindow t;
    frmMain& w = showThreeBibles(t);
    const auto before = t.tree.snapshot();
    t.input().press(keys::CtrlA);
    t.fs.failPathsContaining(Op::Rename, "velmora");
    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.snapshot(), before);
    ASSERT_EQ(t.dialogs.warnings.size(), 1U);
    EXPECT_NE(t.dialogs.warnings.front().text.find("Ни один из отмеченных (3)"), std::string::npos);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(w.List1[0].markedCount(), 3);
    EXPECT_EQ(w.Pane, 0);
}

TEST(MoveMarkedModulesAlone, EnterMovesTheMarkedItemsAsF6Does)
{
    TestWindow t;
    frmMain& w = showThreeBibles(t);
    // The click marks C alone, so A and B have to stay.
    w.onListMarkClick(0, 2, false);
    t.input().press(keys::Enter);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"C"}));
}

// R is marked in the reserve, but the active list has no marks, so F6 moves its selected entry A.
// The mark on R has to go, or it would belong to a list whose contents and selection have just
// changed.
TEST(MoveMarkedModulesAlone, MarksInTheOtherListAreDroppedByAMoveOfOneItem)
{
    TestWindow t;
    t.module("R", TestWindow::descriptor("R", true, 66), false);
    frmMain& w = showThreeBibles(t);
    t.input().focus(Control::List1);
    t.input().press(keys::CtrlA);
    t.input().focus(Control::List0);
    ASSERT_EQ(w.List1[1].markedCount(), 1);
    t.input().press(keys::F6);
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"A", "R"}));
    EXPECT_EQ(w.List1[1].markedCount(), 0);
    EXPECT_EQ(w.List1[1].selectedText(), "A");
}

// Two Inserts mark A and B and leave the selection on C, which must not move. The view then
// follows the first moved item, A, to the reserve side.
TEST(MoveMarkedModulesAlone, InQuickViewF6MovesTheMarkedItemsAndTheViewFollows)
{
    TestWindow t;
    frmMain& w = showThreeBibles(t);
    t.input().press(keys::Insert);
    t.input().press(keys::Insert);
    t.input().press(keys::F3);
    ASSERT_TRUE(IsSideView(w));
    t.input().press(keys::F6);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"C"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfReserve);
    EXPECT_EQ(w.List1[1].selectedText(), "A");
    EXPECT_EQ(t.beeper.beeps, 0);
}

TEST(MoveMarkedModulesAlone, CtrlZTakesBackEveryItemOneF6MovedAndNotTheFailedOne)
{
    TestWindow t;
    showThreeBibles(t);
    const auto before = t.tree.snapshot();
    t.input().press(keys::CtrlA);
    // JoinPath gives the separator of the platform, so the text matches the path the file system
    // receives. It fits both descriptor names of B, and A and C are not touched by it.
    t.fs.failPathsContaining(Op::Rename, JoinPath("B", "velmora"));
    t.input().press(keys::F6);
    ASSERT_TRUE(t.tree.exists("A/velmora"));
    ASSERT_TRUE(t.tree.exists("B/velmora.ini"));
    t.fs.clearFaults();
    // One Ctrl+Z undoes the whole key press: A and C come back, and B, which never moved, stays
    // installed.
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"A", "B", "C"}));
}

}  // namespace
}  // namespace vmu::test
