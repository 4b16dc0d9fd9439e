/*
 * Drives the window through changes to a library on disk and checks that undo and redo bring back
 * the exact bytes of the tree. Two tables feed the parameterised tests: kChanges holds changes
 * that must be undoable, kRefusals holds situations where the key may only beep. A test builds a
 * library, starts the window, takes snapshots around the key presses and compares them, so the
 * build has to come before the start and the snapshot before the key it judges. Tests share
 * nothing: each makes its own TestWindow and reads the results back from its tree, dialogs, beeper
 * and file system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "categories/category_library.h"
#include "library/change_journal.h"
#include "library/journal_texts.h"
#include "platform/i_dialogs.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
using Tree = std::map<std::string, std::string>;

/// A change of the library made in the window, which ends back in the normal mode.
struct Change {
    const char* name;
    // Runs between the before and after snapshots. It has to alter the tree without raising a
    // warning, or the round-trip test stops at its assertions.
    std::function<void(TestWindow&)> make;
    /// The library, when not the one of Build().
    std::function<void(TestWindow&)> build = {};
};

// Selects an entry by its text, list 0 being the installed one and list 1 the reserve, and presses
// a key on it. The assertion returns from this function only: when the entry is missing the key is
// not pressed, the test counts as failed, and the caller still runs on.
void PressOn(TestWindow& t, int contour, int list, const std::string& entry, int key)
{
    // The contour goes first, because the search below looks through the lists as they are filled
    // at that moment.
    t.input().chooseContour(contour);
    const int index = t.window().List1[list].find(entry);
    ASSERT_GE(index, 0) << entry;
    t.input().clickListEntry(list, index);
    t.input().press(key);
}

// GoogleTest finds this overload through the namespace of Change and prints the row's name in a
// failure instead of the bytes of the struct.
void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.name;
}

/// The library of the category tests, a reserve dictionary and a module with both
/// descriptors, whose installed one a move to the reserve puts over the other.
void Build(TestWindow& t)
{
    BuildLibrary(t);
    t.dictionary("r.idx", "Резервный", 1, false);
    // Both descriptors lie in one module folder and differ in name and number, so the move that
    // puts one over the other destroys bytes that undo has to restore. Equal descriptors would
    // hide a lost one.
    t.module("Both", TestWindow::descriptor("Новый", true, 2));
    t.module("Both", TestWindow::descriptor("Старый", true, 1), false);
}

// A row added here gets the round-trip, next-window and outside-change tests by itself. Its name
// becomes part of the test name, so it must be unique and made of letters and digits.
const Change kChanges[] = {
    {"MoveAModuleToReserve",
     [](TestWindow& t) { PressOn(t, contours::Bibles, 0, "Rst", keys::F6); }},
    {"MoveAModuleToInstalled",
     [](TestWindow& t) { PressOn(t, contours::Bibles, 1, "Kjv", keys::F6); }},
    {"MoveAModuleOverItsSecondDescriptor",
     [](TestWindow& t) { PressOn(t, contours::Bibles, 0, "Both", keys::F6); }},
    {"MoveADictionaryToReserve",
     [](TestWindow& t) { PressOn(t, contours::Dictionaries, 0, "d.idx", keys::F6); }},
    {"MoveADictionaryToInstalled",
     [](TestWindow& t) { PressOn(t, contours::Dictionaries, 1, "r.idx", keys::F6); }},
    {"MoveMarkedBooksToReserve",
     [](TestWindow& t) {
         t.input().chooseContour(kOtherBooks);
         // The focus goes to the installed list before Ctrl+A, so that the marks are set there.
         // One F6 then moves the marked books, and one Ctrl+Z has to bring them back together.
         t.input().focus(Control::List0);
         t.input().press(keys::CtrlA);
         t.input().press(keys::F6);
     }},
    {"SaveTheCategoriesOfABook",
     [](TestWindow& t) {
         OpenCategoryEditing(t);
         t.input().toggleCheck(2);
         t.input().clickCommand1();
         // F10 leaves the editing mode, in which Ctrl+Z would be refused, as the InCategoryEditing
         // row of kRefusals shows.
         t.input().press(keys::F10);
     }},
    {"ChangeTheLanguageOfABible",
     [](TestWindow& t) {
         // The answer is queued before F8, since the dialog takes it while the key press is being
         // handled.
         t.dialogs.inputAnswers.push_back("Церковнославянский");
         PressOn(t, kBibles, 0, "Rst", keys::F8);
     }},
    {"GiveALanguageToABibleWithoutOne",
     [](TestWindow& t) {
         t.dialogs.inputAnswers.push_back("English");
         PressOn(t, kBibles, 1, "Kjv", keys::F8);
     }},
    {"AddACategory",
     [](TestWindow& t) {
         OpenCategoryEditing(t);
         t.window().onCheckCurrentChanged(1);
         t.dialogs.inputAnswers.push_back("Новая");
         t.input().press(keys::F8);
         t.input().press(keys::F10);
     }},
    {"AddTheFirstCategoryWithoutAList",
     [](TestWindow& t) {
         OpenCategoryEditing(t);
         t.dialogs.inputAnswers.push_back("Первая");
         t.input().press(keys::F8);
         t.input().press(keys::F10);
     },
     [](TestWindow& t) {
         // The list is removed after the usual build and before the window starts, so the before
         // snapshot has no categories.lst. Undo must then delete the file the change made, as an
         // empty one left behind would differ from that snapshot.
         Build(t);
         std::filesystem::remove(t.tree.path("categories.lst"));
     }},
    {"DeleteACategory",
     [](TestWindow& t) {
         OpenCategoryEditing(t);
         t.window().onCheckCurrentChanged(2);
         // F8 serves both ways: an answer such as «Новая» adds a category, while this one deletes
         // the current category.
         t.dialogs.inputAnswers.push_back("!Delete!");
         t.input().press(keys::F8);
         t.input().press(keys::F10);
     }},
};

class UndoEachChange : public ::testing::TestWithParam<Change> {};

// Snapshots map paths to bytes, so a missing, extra or altered file makes them differ. The second
// round proves that a redone change can be undone again and tries the other redo key.
TEST_P(UndoEachChange, IsUndoneAndRedoneByteForByte)
{
    TestWindow t;
    (GetParam().build ? GetParam().build : Build)(t);
    frmMain& w = t.start();
    const Tree before = t.tree.snapshot();
    GetParam().make(t);
    const Tree after = t.tree.snapshot();
    // A change that did nothing would let the comparisons below pass without undo having worked.
    ASSERT_NE(before, after);
    ASSERT_TRUE(t.dialogs.warnings.empty());
    // Counted after the change, so that only beeps of the undo and redo keys are compared at the
    // end.
    const int beeps = t.beeper.beeps;

    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), before);
    // rfind with position 0 can match only at the very start, so this tests for a prefix; the
    // description of the change follows it.
    EXPECT_EQ(w.Text1.text().rfind("Отменено: ", 0), 0u) << w.Text1.text();
    t.input().press(keys::CtrlShiftZ);
    EXPECT_EQ(t.tree.snapshot(), after);
    EXPECT_EQ(w.Text1.text().rfind("Повторено: ", 0), 0u) << w.Text1.text();
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), before);
    t.input().press(keys::CtrlY);
    EXPECT_EQ(t.tree.snapshot(), after);

    EXPECT_EQ(t.beeper.beeps, beeps);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

// The second start stands for a new run of the program, so the step to undo has to come from what
// the first window left on disk.
TEST_P(UndoEachChange, IsUndoneByTheNextWindowOnTheLibrary)
{
    TestWindow t;
    (GetParam().build ? GetParam().build : Build)(t);
    t.start();
    const Tree before = t.tree.snapshot();
    GetParam().make(t);
    // The program ends and starts again.
    t.start();
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST_P(UndoEachChange, IsRefusedAfterAnOutsideChangeOfItsFiles)
{
    TestWindow t;
    (GetParam().build ? GetParam().build : Build)(t);
    t.start();
    const Tree before = t.tree.snapshot();
    GetParam().make(t);
    // Another program takes the name a move freed, or edits the file a change wrote.
    const Tree after = t.tree.snapshot();
    // Three passes choose the file to spoil, the best candidate first, and an empty string means
    // none is found yet. Moving Rst to the reserve takes away Rst/velmora.ini, so the first pass
    // picks that name; an edited category list is found by the second, and one newly created by
    // the third.
    std::string changed;
    for (const auto& [path, bytes] : before) {
        if (after.count(path) == 0) {
            changed = path;
            break;
        }
    }
    for (const auto& [path, bytes] : after) {
        // The test for an empty name makes the first match in path order stick and keeps this pass
        // from replacing a freed name found above.
        if (changed.empty() && before.count(path) != 0 && before.at(path) != bytes) {
            changed = path;
        }
    }
    // Else a file the change made.
    for (const auto& [path, bytes] : after) {
        if (changed.empty() && before.count(path) == 0) {
            changed = path;
        }
    }
    ASSERT_FALSE(changed.empty());
    t.tree.text(changed, "Чужая правка\r\n");
    // Taken with the foreign bytes in place: a refused undo must preserve them, not the state the
    // change had left.
    const Tree outside = t.tree.snapshot();

    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), outside);
    // This refusal opens a warning, unlike those in kRefusals, which beep and open none.
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find("Отменить нельзя"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Changes, UndoEachChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });

TEST(UndoChange, AMoveTakenBackByAnotherProgramIsNotUndoneAgain)
{
    TestWindow t;
    Build(t);
    t.start();
    PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
    // Reverses the move by hand, so the name undo would rename from is gone and the name it would
    // rename to is taken. The warning below names the missing one.
    std::filesystem::rename(t.tree.path("Rst/velmora"), t.tree.path("Rst/velmora.ini"));
    const Tree outside = t.tree.snapshot();
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), outside);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text, journal_texts::UndoRefused(t.tree.path("Rst/velmora")));
}

TEST(UndoChange, UndoesTheChangesInTurnAndKeepsTheItemSelected)
{
    TestWindow t;
    Build(t);
    frmMain& w = t.start();
    const Tree before = t.tree.snapshot();
    PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
    // The state between the two moves, which the first Ctrl+Z must reach exactly: the later move
    // is undone first.
    const Tree once = t.tree.snapshot();
    PressOn(t, contours::Bibles, 1, "Kjv", keys::F6);
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), once);
    // The item went back to the reserve, and the selection with it.
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.List1[1].selectedText(), "Kjv");
    EXPECT_EQ(w.Text1.text().rfind("Отменено: перенос «Kjv» в установленные", 0), 0u);
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(w.List1[0].find("Rst") >= 0, true);
    EXPECT_EQ(t.beeper.beeps, 0);
}

TEST(UndoChange, MovesMadeWithinOneScopeAreUndoneAsOne)
{
    TestWindow t;
    Build(t);
    frmMain& w = t.start();
    const Tree before = t.tree.snapshot();
    {
        // Changes made while this object lives are joined into one step under its title. The block
        // ends its life before Ctrl+Z is pressed.
        const JournalScope several(w.services.fs, w.RootPath, "перенос 2 модулей");
        PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
        PressOn(t, contours::Dictionaries, 0, "d.idx", keys::F6);
    }
    t.input().chooseContour(contours::Bibles);
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(w.Text1.text().rfind("Отменено: перенос 2 модулей", 0), 0u);
    // With both moves taken back by the first undo, the second finds nothing left.
    t.input().press(keys::CtrlZ);
    EXPECT_EQ(w.RefusalReason, journal_texts::NothingToUndo);
}

TEST(UndoChange, ANewChangeClearsWhatCouldBeRedone)
{
    TestWindow t;
    Build(t);
    frmMain& w = t.start();
    PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
    t.input().press(keys::CtrlZ);
    PressOn(t, contours::Bibles, 1, "Kjv", keys::F6);
    const Tree after = t.tree.snapshot();
    t.input().press(keys::CtrlShiftZ);
    EXPECT_EQ(t.tree.snapshot(), after);
    // The moves and the undo were silent, so the one beep belongs to the refused redo.
    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_EQ(w.RefusalReason, journal_texts::NothingToRedo);
}

TEST(UndoChange, AnUndoneCategoryListIsOfferedAgainInTheNextEditing)
{
    TestWindow t;
    Build(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    t.dialogs.inputAnswers.push_back("Новая");
    t.input().press(keys::F8);
    t.input().press(keys::F10);
    t.input().press(keys::CtrlZ);
    // The names follow the list that undo restored, so «Новая» is no longer among them.
    EXPECT_EQ(CheckNames(w), (std::vector<std::string>{"A", "B", "C"}));
}

/// Where undo is refused: the beep and the reason, and nothing changed.
struct Refusal {
    const char* name;
    // Runs before the snapshot and the beep count, so its own changes and beeps are left out of
    // the comparison.
    std::function<void(TestWindow&)> prepare;
    int key;
    const char* reason;
};

void PrintTo(const Refusal& refusal, std::ostream* out)
{
    *out << refusal.name;
}

// The rows for help, quick view and category editing move a module first. Undo would have work to
// do there, so the refusal comes from the mode and not from an empty journal.
const Refusal kRefusals[] = {
    {"NothingToUndo", [](TestWindow&) {}, keys::CtrlZ, journal_texts::NothingToUndo},
    {"NothingToRedo", [](TestWindow& t) { PressOn(t, contours::Bibles, 0, "Rst", keys::F6); },
     keys::CtrlShiftZ, journal_texts::NothingToRedo},
    {"InHelp",
     [](TestWindow& t) {
         PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
         t.input().press(keys::F1);
     },
     keys::CtrlZ, journal_texts::RefusedInHelp},
    {"InQuickView",
     [](TestWindow& t) {
         PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
         t.input().press(keys::F3);
     },
     keys::CtrlZ, journal_texts::RefusedInView},
    {"InCategoryEditing",
     [](TestWindow& t) {
         PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
         OpenCategoryEditing(t);
     },
     keys::CtrlZ, journal_texts::RefusedInView},
    {"ADamagedJournal",
     [](TestWindow& t) {
         PressOn(t, contours::Bibles, 0, "Rst", keys::F6);
         const std::string journal = JournalPath(t.tree.root());
         // The journal is read and encoded again to learn its length, then cut to half of that,
         // which leaves it incomplete. The window is expected to treat it like an empty journal,
         // without a warning.
         const std::string bytes = EncodeJournal(ReadJournal(t.fs, t.tree.root()));
         std::filesystem::resize_file(journal, bytes.size() / 2);
     },
     keys::CtrlZ, journal_texts::NothingToUndo},
};

class UndoRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(UndoRefusal, BeepsWithTheReasonAndChangesNothing)
{
    TestWindow t;
    Build(t);
    frmMain& w = t.start();
    GetParam().prepare(t);
    const Tree before = t.tree.snapshot();
    const int beeps = t.beeper.beeps;
    t.input().press(GetParam().key);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.beeper.beeps, beeps + 1);
    EXPECT_EQ(w.RefusalReason, GetParam().reason);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, UndoRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

/// A write that fails in the middle of an undo takes back what the undo did before it.
TEST(UndoChange, AFailedWriteDuringAnUndoLeavesTheTreeAsBeforeTheUndo)
{
    for (const Op op : {Op::Write, Op::Rename, Op::Flush}) {
        TestWindow t;
        Build(t);
        t.start();
        // This module is used because undoing its move takes two steps, a rename and a write, so a
        // failure in the second has a first one to take back.
        PressOn(t, contours::Bibles, 0, "Both", keys::F6);
        const Tree moved = t.tree.snapshot();
        // The undo renames the descriptor back, then writes the old one in its place.
        t.fs.failNth(op, op == Op::Rename ? 2 : 1);
        t.input().press(keys::CtrlZ);
        // Proves that the fault was really met, without which an unchanged tree would mean
        // nothing.
        EXPECT_EQ(t.fs.failures(), 1) << FaultyFileSystem::name(op);
        EXPECT_EQ(t.tree.snapshot(), moved) << FaultyFileSystem::name(op);
        EXPECT_TRUE(t.tree.temporaryFiles().empty());
        EXPECT_EQ(t.dialogs.warnings.size(), 1u);
        // The undo is still to be had.
        t.fs.clearFaults();
        t.dialogs.warnings.clear();
        t.input().press(keys::CtrlZ);
        EXPECT_TRUE(t.dialogs.warnings.empty()) << FaultyFileSystem::name(op);
        EXPECT_NE(t.tree.snapshot(), moved);
    }
}

}  // namespace
}  // namespace vmu::test
