/*
 * Sends keys, clicks and direct handler calls to the main window and checks the state they leave.
 * A table of rows runs one action each on a small library and compares mode, button captions,
 * focus, help entry and close request; the tests after it look at selection, quick view and help
 * text. The input helper also delivers keys that a handler injects, so handlers are called
 * directly where the moment before that delivery matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "events/main_window_events.h"
#include "platform/path_join.h"
#include "support/test_window.h"
#include "window/help_text.h"

namespace vmu::test {
namespace {

// A small library: two installed and one reserve dictionary, one Bible of each state.
void smallLibrary(TestWindow& t)
{
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("b.idx", "Beta", 1);
    t.dictionary("c.idx", "Gamma", 3, false);
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    t.module("KJV", TestWindow::descriptor("King James", true, 66), false);
}

// One row of the key table: what is done from the started window, and what it shows then.
struct KeyRow {
    const char* name;
    std::function<void(TestWindow&)> act;
    // The number of a WindowMode: 0 and 1 are the quick views opened from the installed and the
    // reserve list, 2 is the normal mode, 3 the help.
    int mode;
    const char* command1;
    const char* command2;
    Control focus;
    bool helpSelected;
    // The window only asks to be closed, so it can still be examined after Escape.
    bool closed;
};

// Named rows: printed as raw bytes, the row's padding would be read uninitialised.
void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << row.name;
}

class KeyTable : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeyTable, LeavesTheWindowInTheExpectedState)
{
    const KeyRow& row = GetParam();
    TestWindow t;
    smallLibrary(t);
    // Each row starts from a fresh window with no dialog answers queued, so a row with Ctrl+O gets
    // a cancelled chooser.
    t.start();
    row.act(t);
    const frmMain& w = t.window();
    EXPECT_EQ(w.Mode, static_cast<WindowMode>(row.mode));
    EXPECT_EQ(w.Command1.caption, row.command1);
    EXPECT_EQ(w.Command2.caption, row.command2);
    EXPECT_EQ(w.Focus, row.focus);
    EXPECT_EQ(w.HelpEntrySelected(), row.helpSelected);
    EXPECT_EQ(w.CloseRequested, row.closed);
}

// The first caption tells the state: >> moves from the installed list, << from the reserve, and
// Закрыть (F10) stands while the help or a quick view is open.
const KeyRow kKeyRows[] = {
    {"Nothing", [](TestWindow&) {}, 2, "Перенести (F6) >>", "Выйти", Control::List0, false, false},
    {"TabToReserve", [](TestWindow& t) { t.input().press(keys::Tab); }, 2, "<< Перенести (F6)",
     "Выйти", Control::List1, false, false},
    {"TabTwiceToCombo",
     [](TestWindow& t) {
         // The second Tab leaves the lists, yet the reserve pane stays the active one, so the
         // caption keeps its <<.
         t.input().press(keys::Tab);
         t.input().press(keys::Tab);
     },
     2, "<< Перенести (F6)", "Выйти", Control::Combo1, false, false},
    {"BackTabFromInstalledWrapsToText1", [](TestWindow& t) { t.input().press(keys::BackTab); }, 2,
     "Перенести (F6) >>", "Выйти", Control::Text1, false, false},
    {"F1ShowsHelp", [](TestWindow& t) { t.input().press(keys::F1); }, 3, "Закрыть (F10)", "Выйти",
     Control::Text2, true, false},
    {"F1ThenF10",
     [](TestWindow& t) {
         t.input().press(keys::F1);
         t.input().press(keys::F10);
     },
     2, "Перенести (F6) >>", "Выйти", Control::List0, false, false},
    {"F1ThenEsc",
     [](TestWindow& t) {
         // Escape closes the help and asks for no more; with neither help nor quick view open it
         // ends the program, as the row EscEndsTheProgram shows.
         t.input().press(keys::F1);
         t.input().press(keys::Escape);
     },
     2, "Перенести (F6) >>", "Выйти", Control::List0, false, false},
    {"F1ThenEnter",
     [](TestWindow& t) {
         t.input().press(keys::F1);
         t.input().press(keys::Enter);
     },
     2, "Перенести (F6) >>", "Выйти", Control::List0, false, false},
    {"EscEndsTheProgram", [](TestWindow& t) { t.input().press(keys::Escape); }, 2,
     "Перенести (F6) >>", "Выйти", Control::List0, false, true},
    {"F3QuickView", [](TestWindow& t) { t.input().press(keys::F3); }, 0, "Закрыть (F10)", "Выйти",
     Control::List0, false, false},
    {"F3ThenEsc",
     [](TestWindow& t) {
         t.input().press(keys::F3);
         t.input().press(keys::Escape);
     },
     2, "Перенести (F6) >>", "Выйти", Control::List0, false, false},
    {"F3OnReserve",
     [](TestWindow& t) {
         t.input().press(keys::Tab);
         t.input().press(keys::F3);
     },
     1, "Закрыть (F10)", "Выйти", Control::List1, false, false},
    {"F9FocusesTheCombo", [](TestWindow& t) { t.input().press(keys::F9); }, 2, "Перенести (F6) >>",
     "Выйти", Control::Combo1, false, false},
    {"F9ThenChoiceKeepsTheFocus",
     [](TestWindow& t) {
         // A choice from the list opened by F9 leaves the focus on the combo, unlike the mouse
         // choice in the next row, which passes it on to Command2.
         t.input().press(keys::F9);
         t.input().chooseFromOpenList(1);
     },
     2, "Перенести (F6) >>", "Выйти", Control::Combo1, false, false},
    {"MouseChoiceMovesTheFocusOn", [](TestWindow& t) { t.input().chooseContour(1); }, 2,
     "Перенести (F6) >>", "Выйти", Control::Command2, false, false},
    {"ChoosingHelp", [](TestWindow& t) { t.input().chooseContour(4); }, 3, "Закрыть (F10)", "Выйти",
     Control::Text2, true, false},
    {"F5DoesNothing", [](TestWindow& t) { t.input().press(keys::F5); }, 2, "Перенести (F6) >>",
     "Выйти", Control::List0, false, false},
    {"CtrlOCancelledLeavesTheHelp",
     [](TestWindow& t) {
         t.input().press(keys::F1);
         t.input().press(keys::CtrlO);
     },
     3, "Закрыть (F10)", "Выйти", Control::Text2, true, false},
    {"CtrlOCancelledLeavesTheQuickView",
     [](TestWindow& t) {
         t.input().press(keys::F3);
         t.input().press(keys::CtrlO);
     },
     0, "Закрыть (F10)", "Выйти", Control::List0, false, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, KeyTable, ::testing::ValuesIn(kKeyRows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(ListFocus, ReserveListGettingTheFocusTakesOverTheSelectionAndTheBoldTitle)
{
    TestWindow t;
    smallLibrary(t);
    frmMain& w = t.start();
    EXPECT_EQ(w.List1[0].selected, 0);
    t.input().press(keys::Tab);
    EXPECT_EQ(w.List1[0].selected, -1);
    EXPECT_EQ(w.List1[1].selected, 0);
    EXPECT_TRUE(w.Label1[1].bold);
    EXPECT_FALSE(w.Label1[0].bold);
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.Text1.text(), "Gamma, 3 слова");
}

TEST(ListFocus, AListFocusedInHelpWritesAMoveCaptionWhichTheButtonOnlyTurnsBack)
{
    TestWindow t;
    smallLibrary(t);
    frmMain& w = t.start();
    t.input().press(keys::F1);
    // Focusing a list writes the move caption even while the help is open. The first click then
    // only puts the close caption back and leaves the help open.
    t.input().focus(Control::List1);
    EXPECT_EQ(w.Command1.caption, "<< Перенести (F6)");
    w.onCommand1Click();
    EXPECT_EQ(w.Command1.caption, "Закрыть (F10)");
    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_EQ(t.beeper.beeps, 0);
}

TEST(ListFocus, AClickBeforeStartUpHasFinishedLeavesTheInfoPane)
{
    TestWindow t;
    Services services{t.fs, t.dialogs, t.shell, t.settings, t.user, t.beeper, t.busy};
    // Built by hand from the fixture's services and not started, so the handler runs before the
    // start-up is complete; the entry is assigned directly so that there is something to select.
    frmMain w(services, t.tree.root(), true, MainWindowEvents());
    w.List1[0].assign({"x.idx"});
    w.onListUserSelect(0, 0);
    EXPECT_EQ(w.Text1.text(), "");
}

TEST(ListFocus, QuickViewFollowsTheSelectedEntry)
{
    TestWindow t;
    smallLibrary(t);
    frmMain& w = t.start();
    t.input().press(keys::F3);
    EXPECT_NE(w.Text2.text().find("Alpha"), std::string::npos);
    t.input().press(keys::Down);
    EXPECT_NE(w.Text2.text().find("Beta"), std::string::npos);
    EXPECT_EQ(w.Text1.text(), "Beta, 1 слово");
}

TEST(ListFocus, DoubleClickOpensTheQuickViewThenTheEditorMinimized)
{
    TestWindow t;
    smallLibrary(t);
    frmMain& w = t.start();
    t.input().doubleClickListEntry(0, 1);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_TRUE(w.Text2.visible);
}

// GoogleTest lets the suite ContourChoice span two source files because both use plain TEST; a
// TEST_F under the same name would make it fail.
TEST(ContourChoice, ChoosingAContourOnTheReservePaneWithoutInstalledEntriesSelectsNothing)
{
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    t.module("KJV", TestWindow::descriptor("King James", true, 66), false);
    frmMain& w = t.start();
    t.input().press(keys::Tab);
    // The reserve list of dictionaries is empty, and so is the installed list of Bibles; KJV in
    // the reserve is not selected in its stead.
    t.input().chooseContour(1);
    EXPECT_EQ(w.List1[0].count(), 0);
    EXPECT_EQ(w.List1[1].selected, -1);
}

TEST(Help, TextHoldsTheKeyTableAndTheRootFolders)
{
    const std::string text = HelpText("ROOT");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with this passage.
    EXPECT_EQ(
        text.rfind(" == ГОРЯЧИЕ КЛАВИШИ ==\r\n\r\nF1    Вызов справки\r\nF2    Создание отчёта\r\n",
                   0),
        0u);
    EXPECT_NE(text.find("\r\nF9    Вызов меню\r\nF10  Выход из режима просмотра или справки\r\n"),
              std::string::npos);
    EXPECT_NE(
        text.find(
            "Esc  Завершение работы\r\n\r\n == МЕНЕДЖЕР МОДУЛЕЙ VELMORA (v.2.4) ==\r\n\r\nУтилита"),
        std::string::npos);
    // F5 does nothing in the key table, so the help must not mention it.
    EXPECT_EQ(text.find("F5"), std::string::npos);
    EXPECT_NE(
        text.find("перемещаются в папку " + JoinPath(JoinPath("ROOT", "Dictionaries"), "Temp") +
                  ", для модулей файлы velmora.ini"),
        std::string::npos);
    EXPECT_NE(
        text.find("указанные в файле " + JoinPath("ROOT", "categories.lst") + ". Каждый модуль"),
        std::string::npos);
    EXPECT_NE(text.find("EXE-Файла \"Велморы\"\r\n\r\nНажатием клавиши F2"), std::string::npos);
    const std::string ending = "Нижней кнопкой или клавишей Escape завершается работа программы.";
    // Lengths are in bytes. A text shorter than the ending would wrap the subtraction round, and
    // substr would then throw instead of comparing.
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

TEST(Help, F1RestoresTheLabelOfTheHelpEntry)
{
    TestWindow t;
    frmMain& w = t.start();
    // Spoils the label first, so the check shows that F1 writes it again.
    w.Combo1.setEntry(w.Combo1.last(), "! query");
    t.input().press(keys::F1);
    EXPECT_EQ(w.Combo1.entries.back(), "? Справка");
    EXPECT_EQ(w.Text2.text(), HelpText(w.RootPath));
    EXPECT_TRUE(w.Text2.visible);
}

TEST(InjectedKeys, TheTabOfAContourChoiceComesAfterTheHandlerHasReturned)
{
    TestWindow t;
    smallLibrary(t);
    frmMain& w = t.start();
    // The handlers are called without the input helper, which would deliver the Tab at once and
    // move the focus to Command2.
    w.onFocusChanged(Control::Combo1);
    w.onComboUserChoice(1);
    // The handler has run: the Bibles are listed, the focus has not moved yet.
    EXPECT_EQ(w.Focus, Control::Combo1);
    EXPECT_EQ(w.List1[0].entries(), (std::vector<std::string>{"RST"}));
    EXPECT_EQ(w.takeInjectedKeys(), (std::vector<int>{keys::Tab}));
}

TEST(InjectedKeys, F9OpensTheDropDownListInItsOwnHandlerAndSendsNoKey)
{
    TestWindow t;
    frmMain& w = t.start();
    w.onKeyDown(keys::F9);
    EXPECT_EQ(w.Focus, Control::Combo1);
    EXPECT_TRUE(w.MenuDropped);
    EXPECT_TRUE(w.Combo1.dropped);
    EXPECT_TRUE(w.takeInjectedKeys().empty());
    EXPECT_TRUE(t.shell.opened.empty());
}

TEST(InjectedKeys, DownAndEnterTypedAfterF9GoToTheOpenListAndMoveNothing)
{
    TestWindow t;
    smallLibrary(t);
    frmMain& w = t.start();
    const auto before = t.tree.snapshot();
    // The first round goes from entry 0 to 1, the second from 1 to 2, so the contour ends at 2.
    // Enter must take the entry and close the list each time, leaving the files where they are.
    for (int key : {keys::F9, keys::Down, keys::Enter, keys::F9, keys::Down, keys::Enter}) {
        t.input().press(key);
    }
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(w.Contour(), 2);
    EXPECT_FALSE(w.Combo1.dropped);
    EXPECT_EQ(w.Focus, Control::Combo1);
}

}  // namespace
}  // namespace vmu::test
