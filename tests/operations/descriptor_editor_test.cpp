/*
 * Drives the main window by keys and clicks and checks which descriptor file reaches the text
 * editor. The window talks to a recording shell: on Windows the path arrives as the argument of a
 * started notepad.exe, elsewhere as an opened document, and editedPath() and shellCalls() hide
 * that difference from the tests. library() has to fill the tree before the window is started.
 * Failures are looked for among the warnings the test dialogs collect.
 */
#include <gtest/gtest.h>

#include <string>

#include "operations/descriptor_editor.h"
#include "support/test_window.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

// The one document or program the shell was asked for, as the path it got.
std::string editedPath(const TestWindow& t)
{
#ifdef _WIN32
    // Anything but exactly one start with one argument gives a text that equals no real path, so
    // the caller's comparison fails instead of an index running past the end.
    if (t.shell.started.size() != 1 || t.shell.started[0].arguments.size() != 1) return "(none)";
    EXPECT_EQ(t.shell.started[0].program, "notepad.exe");
    return t.shell.started[0].arguments[0];
#else
    if (t.shell.opened.size() != 1) return "(none)";
    EXPECT_TRUE(t.shell.started.empty());
    return t.shell.opened[0];
#endif
}

int shellCalls(const TestWindow& t)
{
    // Adds both kinds of call, so the counts in the tests hold on each platform.
    return static_cast<int>(t.shell.opened.size() + t.shell.started.size());
}

// One item for each kind and state the rows below open. A last argument of false puts the item in
// reserve, which changes its file: r.idx lies in Dictionaries/Temp, and a reserve module's
// descriptor is called velmora without the extension.
void library(TestWindow& t)
{
    t.dictionary("a.idx", "Alpha", 1);
    t.dictionary("r.idx", "Reserve", 1, false);
    t.module("Мой модуль", TestWindow::descriptor("Installed", true, 1));
    t.module("Reserve Bible", TestWindow::descriptor("Reserve", true, 1), false);
    t.module("Commentaries/Notes", "BibleName = Notes\r\n");
}

struct EditRow {
    const char* name;
    // 0 means the contour the window starts in, so the test chooses none.
    int contour;
    // 0 is the list of installed items, 1 the reserve list.
    int list;
    const char* path;  // relative to the root
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const EditRow& row, std::ostream* out)
{
    *out << row.name;
}

class EditorRows : public ::testing::TestWithParam<EditRow> {};

TEST_P(EditorRows, F4OpensTheSelectedItemsDescriptor)
{
    const EditRow& row = GetParam();
    TestWindow t;
    library(t);
    t.start();
    if (row.contour != 0) {
        t.input().chooseContour(row.contour);
    }
    t.input().clickListEntry(row.list, 0);
    t.input().press(keys::F4);
    EXPECT_EQ(editedPath(t), t.tree.path(row.path));
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

const EditRow kEditRows[] = {
    {"InstalledDictionary", 0, 0, "Dictionaries/a.idx"},
    {"ReserveDictionary", 0, 1, "Dictionaries/Temp/r.idx"},
    {"InstalledModule", 1, 0, "Мой модуль/velmora.ini"},
    {"ReserveModule", 1, 1, "Reserve Bible/velmora"},
    {"Commentary", 3, 0, "Commentaries/Notes/velmora.ini"},
};

INSTANTIATE_TEST_SUITE_P(Items, EditorRows, ::testing::ValuesIn(kEditRows),
                         [](const ::testing::TestParamInfo<EditRow>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the name field must keep to them.
                             return std::string(info.param.name);
                         });

TEST(EditDescriptor, F4StartsANormalWindowAndADoubleClickInASideViewAMinimizedOne)
{
    TestWindow t;
    library(t);
    frmMain& w = t.start();
    t.input().press(keys::F4);
    EXPECT_EQ(shellCalls(t), 1);
    t.input().press(keys::F3);
    // The double click below tests the side view only if F3 has really switched to it, hence the
    // ASSERT.
    ASSERT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    t.input().doubleClickListEntry(0, 0);
    EXPECT_EQ(shellCalls(t), 2);
#ifdef _WIN32
    // The window style can be checked only here, since a document opened on the other platforms is
    // recorded as a bare path.
    EXPECT_EQ(t.shell.started[0].style, IShell::WindowStyle::Normal);
    EXPECT_EQ(t.shell.started[1].style, IShell::WindowStyle::Minimized);
    EXPECT_EQ(t.shell.started[1].workingFolder, w.RootPath);
#else
    EXPECT_EQ(t.shell.opened[1], t.tree.path("Dictionaries/a.idx"));
#endif
    EXPECT_EQ(w.Mode,
              WindowMode::SideViewOfInstalled);  // the editor changes no state of the window
}

TEST(EditDescriptor, F4WhileTheContourListHasTheFocusStartsNothing)
{
    TestWindow t;
    library(t);
    frmMain& w = t.start();
    t.input().focus(Control::Combo1);
    t.input().press(keys::F4);
    EXPECT_EQ(shellCalls(t), 0);
    // With the focus on the contour list, F4 drops that list down instead of reaching the editor.
    EXPECT_TRUE(w.Combo1.dropped);
}

TEST(EditDescriptor, NothingIsOpenedWithoutASelectedItem)
{
    TestWindow t;
    library(t);
    frmMain& w = t.start();
    // Calls the operation directly from here on, because a click would select an entry again. -1
    // is the state with nothing selected.
    w.List1[0].selected = -1;
    EditDescriptor(w, IShell::WindowStyle::Normal);
    t.input().press(keys::F1);  // the help text: its leftover entries name nothing
    w.List1[0].selected = 0;
    EditDescriptor(w, IShell::WindowStyle::Normal);
    EXPECT_EQ(shellCalls(t), 0);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST(EditDescriptor, AFailedStartIsReportedInAWarningWithTheReason)
{
    TestWindow t;
    library(t);
    // Both ways fail, since the platform decides which of the two is used.
    t.shell.openSucceeds = false;
    t.shell.startSucceeds = false;
    t.shell.failureReason = "нет такого файла";
    t.start();
    t.input().press(keys::F4);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text, "Не удалось открыть файл " +
                                              t.tree.path("Dictionaries/a.idx") +
                                              " в текстовом редакторе.\nПричина: нет такого файла");
    EXPECT_EQ(t.dialogs.warnings[0].title, "Редактирование");
}

TEST(EditDescriptor, APathWithQuotesAndBlanksGoesAsItIs)
{
#ifdef _WIN32
    const std::string folder = "a 'b' & c; d %e%";  // Windows names hold no double quote
#else
    // Quotes, blanks, & and ; would split or change the path if it were pasted into a command
    // line. The test expects the name back unaltered.
    const std::string folder = "a \"b\" & c; d";
#endif
    TestWindow t;
    t.module(folder, TestWindow::descriptor("Odd", true, 1));
    t.start();
    t.input().chooseContour(1);
    t.input().clickListEntry(0, 0);
    t.input().press(keys::F4);
    EXPECT_EQ(editedPath(t), t.tree.path(folder + "/velmora.ini"));
}

}  // namespace
}  // namespace vmu::test
