/*
 * Changes module folders and dictionaries on disk while the window is open, has the contour listed
 * again, and checks what follows the change and what stays put. Most tests call RefreshContour
 * directly, while the CtrlR ones go through the key. Its result is expected true where the listed
 * names changed, and false where they are the same or the window is in a state that must not be
 * listed over. The Listings and revision counters show whether work was done even when the visible
 * result is equal. The last test covers ForgetChanged, which drops remembered descriptors by path.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "events/refresh_contour.h"
#include "events/refresh_texts.h"
#include "platform/path_join.h"
#include "support/file_stamps.h"
#include "support/test_window.h"
#include "window/contours.h"
#include "window/keys.h"
#include "window/window_modes.h"

namespace vmu::test {
namespace {

using Names = std::vector<std::string>;
namespace fs = std::filesystem;

/// Bibles B, D and F installed, R1 and R2 in reserve; the Bibles chosen, D selected.
frmMain& StartOnD(TestWindow& t)
{
    for (const char* name : {"B", "D", "F"}) {
        t.module(name, TestWindow::descriptor(std::string("Bible ") + name, true, 66));
    }
    for (const char* name : {"R1", "R2"}) {
        // The last argument, false, puts the module in reserve, so it appears in list 1 and not in
        // list 0.
        t.module(name, TestWindow::descriptor(std::string("Reserve ") + name, true, 66), false);
    }
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    t.input().focus(Control::List0);
    // Row 1 of B, D, F is D. An entry on both sides of the selection lets the tests shift it or
    // remove a neighbour.
    t.input().clickListEntry(0, 1);
    return w;
}

TEST(RefreshContour, AModuleAddedOutsideIsListedAndTheSelectionStaysOnItsName)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // A sorts before B, so D moves from row 1 to row 2. A selection kept by row number would land
    // on B.
    t.module("A", TestWindow::descriptor("Bible A", true, 66));

    EXPECT_TRUE(RefreshContour(w));

    EXPECT_EQ(t.entries(0), (Names{"A", "B", "D", "F"}));
    EXPECT_EQ(w.List1[0].selectedText(), "D");
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 4");
    // Only the active pane has a selection, and listing again must not give the other one its own.
    EXPECT_EQ(w.List1[1].selected, -1);
    EXPECT_EQ(w.Pane, 0);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(t.beeper.beeps, 0);
}

TEST(RefreshContour, ASelectedModuleRemovedOutsideLeavesItsNeighbourSelected)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    fs::remove_all(t.tree.path("D"));

    EXPECT_TRUE(RefreshContour(w));

    EXPECT_EQ(t.entries(0), (Names{"B", "F"}));
    // D stood in row 1, and after the removal that row holds F.
    EXPECT_EQ(w.List1[0].selectedText(), "F");
    // The info pane has to be filled anew here, because the selected entry is a different one.
    EXPECT_NE(w.Text1.text().find("Bible F"), std::string::npos);
}

TEST(RefreshContour, MarksStayWithTheirEntriesAndGoWithThoseRemoved)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // Marks are set by row, but must be carried over by name: B is marked in row 0 and ends up in
    // row 1, while the mark of F disappears with its folder.
    w.List1[0].setMarked(0, true);  // B
    w.List1[0].setMarked(2, true);  // F
    fs::remove_all(t.tree.path("F"));
    t.module("A", TestWindow::descriptor("Bible A", true, 66));

    EXPECT_TRUE(RefreshContour(w));

    EXPECT_EQ(t.entries(0), (Names{"A", "B", "D"}));
    EXPECT_EQ(w.List1[0].markedEntries(), Names{"B"});
    EXPECT_EQ(w.List1[0].markedCount(), 1);
    // The number in brackets is the count of marked entries: three installed, one marked.
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 3 (1)");
}

TEST(RefreshContour, TheLastEntryRemovedLeavesTheNewLastOneSelected)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // Row 2 is F, the last. Once it is gone there is no row 2, so the selection has to fall back
    // to row 1, which is D.
    t.input().clickListEntry(0, 2);
    fs::remove_all(t.tree.path("F"));

    RefreshContour(w);

    EXPECT_EQ(w.List1[0].selectedText(), "D");
}

TEST(RefreshContour, AModuleRenamedOutsideKeepsTheSelectionOnTheOtherEntries)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // To the listing, a rename is one entry gone and another come. D moves up from row 1 to row 0
    // as B leaves, and G is sorted in at the end.
    fs::rename(t.tree.path("B"), t.tree.path("G"));

    RefreshContour(w);

    EXPECT_EQ(t.entries(0), (Names{"D", "F", "G"}));
    EXPECT_EQ(w.List1[0].selectedText(), "D");
}

TEST(RefreshContour, AMoveMadeOutsideTakesTheEntryToTheOtherList)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // The name of the descriptor file decides the list: with velmora.ini the module is installed,
    // with velmora it is in reserve. Renaming that file by hand is therefore the same as a move.
    fs::rename(t.tree.path("F/velmora.ini"), t.tree.path("F/velmora"));

    RefreshContour(w);

    EXPECT_EQ(t.entries(0), (Names{"B", "D"}));
    EXPECT_EQ(t.entries(1), (Names{"F", "R1", "R2"}));
    EXPECT_EQ(w.List1[0].selectedText(), "D");
    // The reserve list gains F without gaining a selection, as pane 0 is still the active one.
    EXPECT_EQ(w.List1[1].selected, -1);
}

TEST(RefreshContour, TheReservePaneStaysActiveWithItsSelection)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    t.input().focus(Control::List1);
    t.input().clickListEntry(1, 1);
    ASSERT_EQ(w.List1[1].selectedText(), "R2");
    // R0 sorts first and pushes R2 from row 1 to row 2, so the reserve pane is also checked for
    // keeping its selection by name.
    t.module("R0", TestWindow::descriptor("Reserve R0", true, 66), false);

    RefreshContour(w);

    EXPECT_EQ(t.entries(1), (Names{"R0", "R1", "R2"}));
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.List1[1].selectedText(), "R2");
    EXPECT_EQ(w.List1[0].selected, -1);
    EXPECT_TRUE(w.Label1[1].bold);
}

TEST(RefreshContour, QuickViewStaysAndFollowsANewSelection)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    t.input().press(keys::F3);
    ASSERT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    // Removes the very module whose descriptor is on view, so the side view has to move on
    // together with the selection.
    fs::remove_all(t.tree.path("D"));

    RefreshContour(w);

    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_EQ(w.List1[0].selectedText(), "F");
    EXPECT_EQ(w.Text2.text(), t.tree.readText("F/velmora.ini"));
}

TEST(RefreshContour, QuickViewOfAnEntryThatStaysKeepsItsText)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    t.input().press(keys::F3);
    // Taken after F3, so that the filling of the view by the key is not counted. An equal number
    // later means that the text was not set again, which comparing the texts could not show.
    const auto revision = w.Text2.revision();
    t.module("A", TestWindow::descriptor("Bible A", true, 66));

    RefreshContour(w);

    EXPECT_EQ(w.Text2.revision(), revision);
    EXPECT_EQ(w.List1[0].selectedText(), "D");
}

TEST(RefreshContour, NothingChangedCostsOneListingAndLeavesTheListsAlone)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // The counters are read after the start and the click, since both may list or fill something
    // themselves.
    const auto listings = w.Listings;
    const auto revisions = std::make_pair(w.List1[0].revision(), w.List1[1].revision());
    const auto info = w.Text1.revision();

    EXPECT_FALSE(RefreshContour(w));

    // One listing is the price of finding out that nothing changed. Beyond it, neither the lists
    // nor the info pane may be written.
    EXPECT_EQ(w.Listings, listings + 1);
    EXPECT_EQ(std::make_pair(w.List1[0].revision(), w.List1[1].revision()), revisions);
    EXPECT_EQ(w.Text1.revision(), info);
    EXPECT_EQ(w.List1[0].selectedText(), "D");
}

TEST(RefreshContour, ADescriptorChangedInPlaceShowsInTheInfoPane)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    t.module("D", TestWindow::descriptor("Bible Renamed", true, 66));

    // The names are the same as before, so the result is false, yet the descriptor of the selected
    // entry must still be read again for the info pane.
    EXPECT_FALSE(RefreshContour(w));

    EXPECT_NE(w.Text1.text().find("Bible Renamed"), std::string::npos);
}

TEST(RefreshContour, TheNoteOfAnUndoStaysOverTheInfoItDescribes)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // F6 moves D to the reserve and Ctrl+Z brings it back, which leaves a note at the head of the
    // info text.
    t.input().press(keys::F6);
    t.input().press(keys::CtrlZ);
    const std::string noted = w.Text1.text();
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the note.
    ASSERT_EQ(noted.rfind("Отменено: ", 0), 0u) << noted;

    // The notices of the undo's own renames list the contour once more.
    EXPECT_FALSE(RefreshContour(w));

    EXPECT_EQ(w.Text1.text(), noted);
}

TEST(RefreshContour, TheTopRowStaysOnItsEntry)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    // A goes in above D, which shifts D from row 1 to row 2. The wanted top row must shift with
    // it, or the list would appear to jump by one.
    w.List1[0].topRow = 1;  // D at the top
    t.module("A", TestWindow::descriptor("Bible A", true, 66));

    RefreshContour(w);

    EXPECT_EQ(w.List1[0].wantedTopRow, 2);
}

TEST(RefreshContour, ADictionaryAddedOutsideIsListed)
{
    TestWindow t;
    t.dictionary("b.idx", "Beta", 1);
    frmMain& w = t.start();
    // The window starts on the dictionaries, so no contour has to be chosen first.
    ASSERT_EQ(w.Contour(), contours::Dictionaries);
    t.input().clickListEntry(0, 0);
    t.dictionary("a.idx", "Alpha", 1);

    RefreshContour(w);

    EXPECT_EQ(t.entries(0), (Names{"a.idx", "b.idx"}));
    EXPECT_EQ(w.List1[0].selectedText(), "b.idx");
}

TEST(RefreshContour, CtrlRListsAgainByHand)
{
    TestWindow t;
    frmMain& w = StartOnD(t);
    t.module("E", TestWindow::descriptor("Bible E", true, 66));

    // The key must have the same effect as the direct call: E is listed, D stays selected, and
    // there is no beep.
    t.input().press(keys::CtrlR);

    EXPECT_EQ(t.entries(0), (Names{"B", "D", "E", "F"}));
    EXPECT_EQ(w.List1[0].selectedText(), "D");
    EXPECT_EQ(t.beeper.beeps, 0);
}

// One state in which Ctrl+R is refused. The function enter brings a started window into it, and
// the captureless lambdas below convert to this plain pointer. The name becomes part of the test
// name, so it may hold only letters, digits and underscores.
struct RefusalRow {
    const char* name;
    void (*enter)(TestWindow&);
    const char* reason;
};

// GoogleTest finds this overload through the namespace of the row and uses it when it prints the
// parameter.
void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class CtrlRRefused : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(CtrlRRefused, BeepsWithTheReasonAndListsNothing)
{
    const RefusalRow& row = GetParam();
    TestWindow t;
    t.tree.text("categories.lst", "A\r\nB\r\n");
    t.module("Book", TestWindow::descriptor("Книга", false, 3, "Categories = |A|\r\n"));
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66));
    frmMain& w = t.start();
    row.enter(t);
    // Read after enter, as entering the state may itself list and does change the mode in some
    // rows.
    const auto listings = w.Listings;
    const auto mode = w.Mode;
    // Gives a listing something to find, so that one made in spite of the refusal would have a
    // visible effect.
    t.module("New", TestWindow::descriptor("Новая", false, 3));

    t.input().press(keys::CtrlR);

    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_EQ(w.RefusalReason, row.reason);
    EXPECT_EQ(w.Listings, listings);
    EXPECT_EQ(w.Mode, mode);
    // The direct call declines too, so the rule does not depend on the key handler.
    EXPECT_FALSE(RefreshContour(w));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CtrlRRefused,
    ::testing::Values(RefusalRow{"Help", [](TestWindow& t) { t.input().press(keys::F1); },
                                 refresh_texts::HelpListsNothing},
                      RefusalRow{"CategoryEditing",
                                 [](TestWindow& t) {
                                     t.input().chooseContour(contours::OtherBooks);
                                     t.input().focus(Control::List0);
                                     t.input().press(keys::F8);
                                     // In a lambda, ASSERT_TRUE returns from the lambda only,
                                     // which it may do because the lambda returns void.
                                     ASSERT_TRUE(IsCategoryEditing(t.window()));
                                 },
                                 refresh_texts::NotWhileEditingCategories},
                      RefusalRow{"SearchResults",
                                 [](TestWindow& t) {
                                     // The answer has to be queued before F11, because the input
                                     // box takes it while the key is being handled.
                                     t.dialogs.inputAnswers.push_back("Книга%");
                                     t.input().press(keys::F11);
                                     ASSERT_TRUE(t.window().SearchResultsListed);
                                 },
                                 refresh_texts::SearchResultsStay}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST(RefreshContour, CategoryEditingKeepsItsTicksAndIsNotListedUnder)
{
    TestWindow t;
    t.tree.text("categories.lst", "A\r\nB\r\n");
    t.module("Book", TestWindow::descriptor("Книга", false, 3, "Categories = |A|\r\n"));
    frmMain& w = t.start();
    t.input().chooseContour(contours::OtherBooks);
    t.input().focus(Control::List0);
    t.input().press(keys::F8);
    ASSERT_TRUE(IsCategoryEditing(w));
    t.input().toggleCheck(1);
    // Read after the tick is toggled, so any later change would come from the refresh and would
    // put the user's unsaved ticks at risk.
    const auto ticks = w.lstCheck.revision;
    t.module("New", TestWindow::descriptor("Новая", false, 3));

    EXPECT_FALSE(RefreshContour(w));

    EXPECT_EQ(w.lstCheck.revision, ticks);
    EXPECT_EQ(t.entries(0), (Names{"Book"}));
}

TEST(ForgetChanged, DropsWhatWasKnownOfTheModuleFoldersAndDescriptorsReportedChanged)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    TestWindow t;
    // Stamps are switched on before the window starts, so that descriptors read during the load
    // can be remembered with them.
    t.fs.stamps = true;
    for (const char* name : {"A", "B", "C"}) {
        const std::string path = std::string(name) + "/velmora.ini";
        t.module(name, TestWindow::descriptor(name, false));
        std::filesystem::last_write_time(
            t.tree.path(path),
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    frmMain& w = t.start();
    t.input().chooseContour(contours::OtherBooks);
    // All three must be known first, otherwise the two absences below would prove nothing.
    ASSERT_EQ(w.Descriptors.size(), 3u);
    // Three kinds of path are reported: the descriptor file in A, the folder B itself, and the
    // root. The first two each drop their module, while the root does not drop everything, so C
    // stays known.
    ForgetChanged(w, {JoinPath(JoinPath(w.RootPath, "A"), "velmora.ini"), JoinPath(w.RootPath, "B"),
                      w.RootPath});
    EXPECT_FALSE(w.Descriptors.holds(JoinPath(w.RootPath, "A")));
    EXPECT_FALSE(w.Descriptors.holds(JoinPath(w.RootPath, "B")));
    EXPECT_TRUE(w.Descriptors.holds(JoinPath(w.RootPath, "C")));
}

}  // namespace
}  // namespace vmu::test
