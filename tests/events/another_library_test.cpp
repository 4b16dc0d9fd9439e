/*
 * Switches a running window from one library folder to another with Ctrl+O and checks what is
 * shown, remembered and written on disk. The switching tests build temporary libraries, start the
 * window, queue the answers that the fake dialogs will give, and only then press the key. A
 * successful switch is measured against a second window started directly on the same folder.
 * Snapshots of the folder left behind, taken just before the key, show that the switch writes
 * nothing there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/library_choice.h"
#include "listing/library_choice_texts.h"
#include "platform/path_join.h"
#include "support/test_window.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

using Names = std::vector<std::string>;

// The library the window starts on: dictionaries, Bibles, one book in a category.
void FirstLibrary(TestWindow& t)
{
    // The number is the word count that the info pane reports, and a final false puts the entry in
    // the reserve: here a.idx is installed and b.idx is not.
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1, false);
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    t.module("Pilgrim", TestWindow::descriptor("Путешествие пилигрима", false, 1,
                                               "Categories = |История|\r\n"));
    t.tree.text("categories.lst", "История\r\n");
}

// The library switched to: other dictionaries and categories, the old category list file.
void SecondLibrary(TestWindow& t)
{
    t.dictionary("x.idx", "Xi", 1);
    t.dictionary("y.idx", "Ypsilon", 4);
    t.dictionary("z.idx", "Zeta", 2, false);
    t.module("KJV", TestWindow::descriptor("King James", true, 66), false);
    // The only module here is a Bible without categories, so the two category rows expected in the
    // combo can come from this list alone.
    t.tree.text("cathegories.lst", "Мистики\r\nОтцы\r\n");
}

Names ComboEntries(const frmMain& w)
{
    return w.Combo1.entries;
}

Names CheckNames(const frmMain& w)
{
    Names names;
    // The check mark is folded into the text, so one comparison covers names, order and state: a
    // ticked История becomes "История +".
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        names.push_back(item.text + (item.checked ? " +" : ""));
    }
    return names;
}

// What a window shows, for comparing it with one that was started on the same library.
void ExpectSameWindow(const frmMain& switched, const frmMain& started)
{
    EXPECT_EQ(switched.RootPath, started.RootPath);
    EXPECT_EQ(switched.Caption, started.Caption);
    EXPECT_EQ(ComboEntries(switched), ComboEntries(started));
    // Contour, mode, pane, focus and visibility are held to fixed values and not to the started
    // window, so a wrong value that both windows share still fails.
    EXPECT_EQ(switched.Contour(), 0);
    EXPECT_EQ(CheckNames(switched), CheckNames(started));
    for (int list = 0; list < 2; ++list) {
        EXPECT_EQ(switched.List1[list].entries(), started.List1[list].entries());
        EXPECT_EQ(switched.List1[list].selected, started.List1[list].selected);
        EXPECT_EQ(switched.List1[list].visible, true);
        EXPECT_EQ(switched.Label1[list].caption, started.Label1[list].caption);
        EXPECT_EQ(switched.Label1[list].bold, started.Label1[list].bold);
    }
    EXPECT_EQ(switched.Text1.text(), started.Text1.text());
    EXPECT_EQ(switched.Mode, WindowMode::Normal);
    EXPECT_EQ(switched.Pane, 0);
    EXPECT_EQ(switched.Focus, Control::List0);
    EXPECT_FALSE(switched.Text2.visible);
    EXPECT_FALSE(switched.lstCheck.visible);
    EXPECT_EQ(switched.Command1.caption, started.Command1.caption);
    EXPECT_EQ(switched.Command2.caption, started.Command2.caption);
    EXPECT_EQ(switched.UserName, started.UserName);
    EXPECT_TRUE(switched.Ready);
}

TEST(AnotherLibrary, TheTitleNamesTheLibrarysFolderFromTheStart)
{
    TestWindow t;
    const frmMain& w = t.start();
    EXPECT_EQ(w.Caption, "Менеджер модулей — " + std::string(PathLeaf(t.tree.root())));
}

// From each mode the window can be in: the library chosen opens as the program's start opens
// it, in the normal mode.
struct ModeRow {
    const char* name;
    void (*reach)(TestWindow&);
};

void PrintTo(const ModeRow& row, std::ostream* out)
{
    *out << row.name;
}

class CtrlOFromMode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(CtrlOFromMode, OpensTheChosenLibraryAsTheStartDoes)
{
    TestWindow t;
    FirstLibrary(t);
    TestWindow other;
    SecondLibrary(other);
    t.start();
    GetParam().reach(t);
    // Queued before the key, because the chooser is asked while Ctrl+O is being handled.
    t.dialogs.libraryAnswers.push_back(other.tree.root());
    const auto before = t.tree.snapshot();

    t.input().press(keys::CtrlO);

    // The same steps as a start: the old category list is carried over to its new name.
    EXPECT_TRUE(other.tree.exists("categories.lst"));
    EXPECT_FALSE(other.tree.exists("cathegories.lst"));
    // The second window is started only now: a start renames the old category list too, and done
    // sooner it would hide a switch that had left the list alone.
    ExpectSameWindow(t.window(), other.start());
    // Two lines in the category list give two indented rows, and the row for books outside them
    // follows, making eight entries in place of the five of an empty library.
    EXPECT_EQ(ComboEntries(t.window()),
              (Names{"Словари", "Библии", "Другие книги", "    Мистики", "    Отцы",
                     "    Вне категорий", "Комментарии", "? Справка"}));
    EXPECT_EQ(t.entries(0), (Names{"x.idx", "y.idx"}));
    EXPECT_EQ(t.entries(1), (Names{"z.idx"}));
    EXPECT_EQ(t.window().Label1[0].caption, "Установлено: 2");
    EXPECT_EQ(t.window().Label1[1].caption, "Резерв: 1");
    EXPECT_EQ(t.window().Text1.text(), "Xi, 1 слово");
    EXPECT_EQ(t.window().Caption, "Менеджер модулей — " + std::string(PathLeaf(other.tree.root())));
    // Remembered, and the library left is offered again.
    EXPECT_EQ(RememberedLibrary(t.settings), other.tree.root());
    // Newest first: the library just opened leads, the one left comes second.
    EXPECT_EQ(RecentLibraries(t.settings), (Names{other.tree.root(), t.tree.root()}));
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.beeper.beeps, 0);
    // A folder recognised as a library is opened without the question that an empty folder raises.
    EXPECT_TRUE(t.dialogs.questions.empty());
}

// The generator turns a row's name into the end of the test name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, CtrlOFromMode,
    ::testing::Values(ModeRow{"Normal", [](TestWindow&) {}},
                      ModeRow{"ReserveActive", [](TestWindow& t) { t.input().press(keys::Tab); }},
                      ModeRow{"Bibles", [](TestWindow& t) { t.input().chooseContour(1); }},
                      ModeRow{"Help", [](TestWindow& t) { t.input().press(keys::F1); }},
                      ModeRow{"QuickView", [](TestWindow& t) { t.input().press(keys::F3); }},
                      ModeRow{"CategoryEditing",
                              [](TestWindow& t) {
                                  // Contour 2 is the other books. Choosing it leaves the focus on
                                  // Command2, so the list is focused again before F8, and the
                                  // toggle leaves an edit under way when Ctrl+O comes.
                                  t.input().chooseContour(2);
                                  t.input().focus(Control::List0);
                                  t.input().press(keys::F8);
                                  t.input().toggleCheck(0);
                              }},
                      ModeRow{"ComboFocused", [](TestWindow& t) { t.input().press(keys::F9); }}),
    [](const ::testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

TEST(AnotherLibrary, AMoveAfterTheSwitchChangesTheNewLibraryAlone)
{
    TestWindow t;
    FirstLibrary(t);
    TestWindow other;
    SecondLibrary(other);
    frmMain& w = t.start();
    t.dialogs.libraryAnswers.push_back(other.tree.root());
    const auto before = t.tree.snapshot();
    t.input().press(keys::CtrlO);

    // The switch left x.idx selected in the installed list, so F6 moves that file into Temp under
    // Dictionaries and the reserve grows from 1 to 2.
    t.input().press(keys::F6);

    EXPECT_TRUE(other.tree.exists("Dictionaries/Temp/x.idx"));
    EXPECT_FALSE(other.tree.exists("Dictionaries/x.idx"));
    EXPECT_EQ(t.entries(1), (Names{"x.idx", "z.idx"}));
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 2");
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(other.tree.temporaryFiles().empty());
}

TEST(AnotherLibrary, AFolderThatIsNoTreeIsExplainedAndOpenedWhenTakenAllTheSame)
{
    TestWindow t;
    FirstLibrary(t);
    TempTree empty;
    frmMain& w = t.start();
    t.dialogs.libraryAnswers.push_back(empty.root());
    // The Yes answers the question about a folder that does not look like a library. The window
    // then opens on it with zero entries, and the folder is remembered like any other.
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);

    t.input().press(keys::CtrlO);

    ASSERT_EQ(t.dialogs.questions.size(), 1u);
    EXPECT_EQ(t.dialogs.questions[0].text, library_choice_texts::NotATree(empty.root()));
    EXPECT_EQ(w.RootPath, empty.root());
    EXPECT_EQ(ComboEntries(w),
              (Names{"Словари", "Библии", "Другие книги", "Комментарии", "? Справка"}));
    EXPECT_TRUE(w.lstCheck.items.empty());
    EXPECT_TRUE(t.entries(0).empty());
    EXPECT_TRUE(t.entries(1).empty());
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 0");
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(RememberedLibrary(t.settings), empty.root());
    EXPECT_TRUE(empty.snapshot().empty());
}

TEST(AnotherLibrary, NoToAFolderThatIsNoTreeOpensTheChooserAgain)
{
    TestWindow t;
    TempTree empty;
    TestWindow other;
    SecondLibrary(other);
    frmMain& w = t.start();
    // Taken in order: the empty folder is declined with No, then the second request gets the real
    // library, which raises no question and so needs no further answer.
    t.dialogs.libraryAnswers = {empty.root(), other.tree.root()};
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::No);

    t.input().press(keys::CtrlO);

    EXPECT_EQ(t.dialogs.libraryRequests.size(), 2u);
    EXPECT_EQ(w.RootPath, other.tree.root());
    EXPECT_EQ(t.entries(0), (Names{"x.idx", "y.idx"}));
}

// No library answer is queued, which the fake chooser takes as Cancel. The state is copied with a
// tick just changed, so the test also shows that the open edit survives Ctrl+O when no folder is
// chosen.
TEST(AnotherLibrary, CancelChangesNothingEvenInCategoryEditing)
{
    TestWindow t;
    FirstLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().focus(Control::List0);
    t.input().press(keys::F8);
    t.input().toggleCheck(0);
    const std::string root = w.RootPath;
    const std::string caption = w.Caption;
    const Names combo = ComboEntries(w);
    const Names checks = CheckNames(w);
    const Names installed = t.entries(0);
    const WindowMode mode = w.Mode;
    const auto settings = t.settings.values;
    const auto before = t.tree.snapshot();

    t.input().press(keys::CtrlO);

    ASSERT_EQ(t.dialogs.libraryRequests.size(), 1u);
    EXPECT_EQ(w.RootPath, root);
    EXPECT_EQ(w.Caption, caption);
    EXPECT_EQ(ComboEntries(w), combo);
    EXPECT_EQ(w.Contour(), 2);
    EXPECT_EQ(CheckNames(w), checks);
    EXPECT_TRUE(w.lstCheck.visible);
    EXPECT_EQ(t.entries(0), installed);
    EXPECT_EQ(w.Mode, mode);
    EXPECT_EQ(t.settings.values, settings);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.beeper.beeps, 0);
}

TEST(AnotherLibrary, TheChooserOffersTheRecentFoldersThatAreStillThereButTheOpenOne)
{
    TestWindow t;
    TempTree older;
    TempTree newer;
    // Never created, so it stands for a remembered folder that has since disappeared.
    const std::string gone = JoinPath(newer.root(), "gone");
    RememberLibrary(t.settings, older.root());
    RememberLibrary(t.settings, gone);
    RememberLibrary(t.settings, t.tree.root());
    // Newest first the list is newer, the open library, gone, older; dropping the open one and the
    // missing one leaves newer, older.
    RememberLibrary(t.settings, newer.root());
    t.start();

    t.input().press(keys::CtrlO);

    ASSERT_EQ(t.dialogs.libraryRequests.size(), 1u);
    EXPECT_EQ(t.dialogs.libraryRequests[0].text, library_choice_texts::kAnotherLibraryText);
    EXPECT_EQ(t.dialogs.libraryRequests[0].recent, (Names{newer.root(), older.root()}));
}

TEST(AnotherLibrary, AFolderGoneSinceItWasOfferedIsRefusedWithItsReason)
{
    TestWindow t;
    FirstLibrary(t);
    frmMain& w = t.start();
    const std::string gone = JoinPath(t.tree.root(), "gone");
    t.dialogs.libraryAnswers.push_back(gone);
    // With a Yes ready, a question about the folder would be answered in favour of opening it; the
    // refusal has to come all the same.
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
    const auto settings = t.settings.values;

    t.input().press(keys::CtrlO);

    EXPECT_EQ(w.RootPath, t.tree.root());
    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_EQ(w.RefusalReason, "Папки нет: " + gone);
    EXPECT_EQ(t.settings.values, settings);
    EXPECT_EQ(t.entries(0), (Names{"a.idx"}));
}

}  // namespace
}  // namespace vmu::test
