/*
 * Checks how a text pane shows a descriptor beside the list, and how the category check list is
 * ticked from the same descriptor. The text tests call the cutting function directly. The window
 * tests lay out files in a TestWindow, start the form, drive it by keys or clicks, then compare
 * captions, panes and files on disk. Several change a file or the selection only after start(),
 * because starting and listing work on the files too.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "categories/category_ticks.h"
#include "library/utf8.h"
#include "operations/quick_view.h"
#include "support/test_window.h"
#include "window/keys.h"
#include "window/layout.h"

namespace vmu::test {
namespace {

const std::string kCutTail = "...\r\n\r\nНажмите F4 для полного просмотра";

// ---- The cut for small text panes ----

TEST(QuickViewText, ShowsUpTo32767CharactersWholeAndCutsLongerOnesInASmallPane)
{
    // The limit and the cut length differ: 32767 characters pass whole, but 32768 (32000 + 768)
    // are cut back to 32000, so none of the b's remain before the tail.
    const std::string exact(32767, 'x');
    EXPECT_EQ(QuickViewText(exact, false), exact);
    const std::string longer = std::string(32000, 'a') + std::string(768, 'b');
    EXPECT_EQ(QuickViewText(longer, false), std::string(32000, 'a') + kCutTail);
    EXPECT_EQ(QuickViewText(longer, true), longer);
}

TEST(QuickViewText, CountsCharactersNotBytes)
{
    // Cyrillic letters take two bytes inside but are one character each, as in the file.
    std::string exact;
    // This makes 65534 bytes, well past 32767, so a limit counted in bytes would cut a text that
    // must stay whole.
    for (int i = 0; i < 32767; ++i) exact += "ж";
    EXPECT_EQ(QuickViewText(exact, false), exact);
    const std::string longer = exact + "ж";
    const std::string shown = QuickViewText(longer, false);
    EXPECT_EQ(Utf8::length(shown), 32000 + Utf8::length(kCutTail));
    // The 32000 characters kept are 64000 bytes here, so the tail must start exactly at byte
    // 64000.
    EXPECT_EQ(shown.substr(0, 64000), longer.substr(0, 64000));
    EXPECT_EQ(shown.substr(64000), kCutTail);
}

TEST(QuickView, ShowsTheDescriptorBesideTheListRawWithTheObsoleteLineUnchanged)
{
    TestWindow t;
    const std::string raw =
        "BibleName = Book\r\nBible = N\r\nCathegories = :a|b|\r\nBookQty = 1\r\n";
    t.module("Book", raw);
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().focus(Control::List0);
    // Listing and the info pane have repaired the file; put the obsolete line back to see it
    // shown raw.
    t.tree.text("Book/velmora.ini", raw);
    t.input().press(keys::F3);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_TRUE(w.Text2.visible);
    EXPECT_EQ(w.Text2.text(), raw);
    // The view takes the side opposite the list: installed entries are in List1[0], so the caption
    // goes to Label1[1]. The reserve test below expects the mirror image.
    EXPECT_EQ(w.Label1[1].caption, "Просмотр");
    EXPECT_EQ(w.Command1.caption, "Закрыть (F10)");
    EXPECT_EQ(t.tree.readText("Book/velmora.ini"), raw);
}

TEST(QuickView, ALongDescriptorIsCutOnlyWhenThePaneCannotHoldIt)
{
    for (bool largeTextOk : {false, true}) {
        TestWindow t;
        t.largeTextOk = largeTextOk;
        // 18 + 40000 = 40018 characters, over the limit. All are ASCII, so substr can count bytes
        // as characters in the expected text.
        const std::string text = "BibleName = Long\r\n" + std::string(40000, 'z');
        t.tree.text("Dictionaries/long.idx", text);
        frmMain& w = t.start();
        t.input().press(keys::F3);
        EXPECT_EQ(w.Text2.text(), largeTextOk ? text : text.substr(0, 32000) + kCutTail);
    }
}

TEST(QuickView, FollowsTheSelectedEntryAndShowsAMissingDescriptorEmpty)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 1);
    t.dictionary("b.idx", "Beta", 1);
    frmMain& w = t.start();
    t.input().press(keys::F3);
    EXPECT_EQ(w.Text2.text(), "Alpha\r\nword0\r\n0\r\n");
    // Removed after start(), so the entry is still listed and can be selected though its file is
    // gone.
    std::remove(t.tree.path("Dictionaries/b.idx").c_str());
    // F3 is not pressed again: moving the selection alone has to refresh the open view.
    t.input().press(keys::Down);
    EXPECT_EQ(w.List1[0].selected, 1);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_EQ(w.Text2.text(), "");
}

TEST(QuickView, WithoutASelectionReadsNothing)
{
    TestWindow t;
    // A descriptor path built without a module name could land on this file in the root, so it is
    // given text that would show up in the pane.
    t.tree.text("velmora.ini", "the host's own settings\r\n");
    t.module("Book", TestWindow::descriptor("Книга", false, 3));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    w.List1[0].selected = -1;
    // Counted after start() has done its own reading, so that any difference comes from F3.
    const int reads = t.fs.count(FaultyFileSystem::Op::Read);
    t.input().press(keys::F3);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_EQ(w.Text2.text(), "");
    EXPECT_EQ(t.fs.count(FaultyFileSystem::Op::Read), reads);
}

TEST(QuickView, DoubleClickInTheNormalModeOpensIt)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 1);
    t.dictionary("r.idx", "Reserve", 2, false);
    frmMain& w = t.start();
    t.input().doubleClickListEntry(1, 0);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfReserve);
    EXPECT_EQ(w.Label1[0].caption, "Просмотр");
    EXPECT_EQ(w.Text2.text(), t.tree.readText("Dictionaries/Temp/r.idx"));
    // The double click must open the view only and hand nothing to the shell.
    EXPECT_TRUE(t.shell.opened.empty());
}

// ---- Category ticking ----

// Category editing as the F8 command sets it up: the check list over the inactive list.
void enterCategoryEditing(frmMain& w)
{
    // This is the same mode value the quick view uses, so the mode alone does not tell the two
    // apart; the tests also check that Text2 is hidden.
    w.Mode = SideViewOf(w.Pane);
    LayoutCategoryMode(w);
    w.List1[1 - w.Pane].visible = false;
    w.Command2.caption = "Закрыть (F10)";
    w.Command1.caption = "Сохранить (Enter)";
    TickCategories(w);
}

// The check marks in list order, which the tests compare with the order of lines in
// categories.lst.
std::vector<bool> ticks(const frmMain& w)
{
    std::vector<bool> out;
    for (const CheckListBox::Item& item : w.lstCheck.items) out.push_back(item.checked);
    return out;
}

struct TickRow {
    const char* name;
    const char* categories;  // categories.lst
    const char* descriptor;  // the module's descriptor as it stands when ticked
    std::vector<bool> ticked;
    const char* stored;  // the descriptor afterwards; nullptr when unchanged
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const TickRow& row, std::ostream* out)
{
    *out << row.name;
}

class CategoryTicks : public ::testing::TestWithParam<TickRow> {};

TEST_P(CategoryTicks, TickTheCategoriesTheDescriptorNames)
{
    const TickRow& row = GetParam();
    TestWindow t;
    t.tree.text("categories.lst", row.categories);
    t.module("Book", TestWindow::descriptor("Книга", false, 1));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().focus(Control::List0);
    // Written after the module is listed, since listing would already have repaired an obsolete
    // line and left ticking nothing to repair.
    t.tree.text("Book/velmora.ini", row.descriptor);
    enterCategoryEditing(w);
    EXPECT_EQ(ticks(w), row.ticked);
    EXPECT_EQ(t.tree.readText("Book/velmora.ini"), row.stored ? row.stored : row.descriptor);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_FALSE(w.Text2.visible);
}

// A category is ticked by |name| anywhere in the text or, until the first such match, by the
// obsolete :name|. In the repair row :a| ticks a and the line is rewritten, then |b| is found in
// the new text. On the first line there is no rewrite, yet b is still ticked, because the bar
// closing a also opens |b|. With |a| matched first, :b| is no longer tried and b stays clear.
const TickRow kTickRows[] = {
    {"CurrentForm",
     "a\r\nb\r\nc\r\n",
     "N = 1\r\nCategories = |a|c|\r\n",
     {true, false, true},
     nullptr},
    {"AnywhereInTheText", "a\r\nb\r\n", "N = 1\r\nPathName = |b|.htm\r\n", {false, true}, nullptr},
    {"LetterCaseCounts", "Notes\r\n", "N = 1\r\nCategories = |notes|\r\n", {false}, nullptr},
    {"ObsoleteFormIsRepairedAndTheRestTestedOnTheRepair",
     "a\r\nb\r\n",
     "N = 1\r\nCathegories = :a|b|\r\n",
     {true, true},
     "N = 1\r\nCategories = |a|b|\r\n"},
    {"ObsoleteFormOnTheFirstLineTicksWithoutRepair",
     "a\r\nb\r\n",
     "Cathegories = :a|b|\r\n",
     {true, true},
     nullptr},
    {"NoObsoleteTestAfterACurrentTick",
     "a\r\nb\r\n",
     "N = 1\r\nCategories = |a|\r\nX = :b|\r\n",
     {true, false},
     nullptr},
    {"ObsoleteTestBeforeTheFirstCurrentTick",
     "a\r\nb\r\n",
     "N = 1\r\nX = :a|\r\nCategories = |b|\r\n",
     {true, true},
     nullptr},
    {"NothingNamed", "a\r\nb\r\n", "N = 1\r\n", {false, false}, nullptr},
    {"EmptyDescriptor", "a\r\n", "", {false}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Rows, CategoryTicks, ::testing::ValuesIn(kTickRows),
                         [](const ::testing::TestParamInfo<TickRow>& info) {
                             // GoogleTest builds the test name from this, so row names must be
                             // unique and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST(CategoryTicking, FollowsTheSelectedModule)
{
    TestWindow t;
    t.tree.text("categories.lst", "a\r\nb\r\n");
    t.module("A", TestWindow::descriptor("A", false, 1, "Categories = |a|\r\n"));
    t.module("B", TestWindow::descriptor("B", false, 1, "Categories = |b|\r\n"));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().focus(Control::List0);
    enterCategoryEditing(w);
    EXPECT_EQ(ticks(w), (std::vector<bool>{true, false}));
    // Moving the selection must both clear the old module's tick and set the new one, and refresh
    // the info text as well.
    t.input().press(keys::Down);
    EXPECT_EQ(ticks(w), (std::vector<bool>{false, true}));
    EXPECT_EQ(w.Text1.text(), "B, 1 книга");
}

TEST(CategoryTicking, WithoutASelectionTicksNothingAndWritesNothing)
{
    TestWindow t;
    t.tree.text("categories.lst", "a\r\n");
    // The obsolete line stands second, where it can be repaired, so touching this file by mistake
    // would show twice: as a tick on a and as a changed snapshot.
    t.tree.text("velmora.ini", "X\r\nCathegories = :a|\r\n");  // the root's own file
    t.module("A", TestWindow::descriptor("A", false, 1, "Categories = |a|\r\n"));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    w.List1[0].selected = -1;
    // Taken just before ticking, so files written while starting or listing do not count as
    // changes.
    const auto before = t.tree.snapshot();
    enterCategoryEditing(w);
    EXPECT_EQ(ticks(w), (std::vector<bool>{false}));
    EXPECT_EQ(t.tree.snapshot(), before);
}

}  // namespace
}  // namespace vmu::test
