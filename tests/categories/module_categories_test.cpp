/*
 * Drives F8 through the whole window and checks what it does in each kind of contour. On Bibles it
 * asks for a language and stores it in the descriptor's `// Language` line; on the book contours
 * it opens a check list of categories, whose ticks are saved as the `Categories` line; elsewhere,
 * or without a selected module, it beeps and records a reason. The tests share one pattern: build
 * a library, start the window, select something, press keys, then look at controls, dialogs and
 * files. Snapshots of the whole tree are compared before and after, so a write to an unexpected
 * file shows up as well.
 */
#include <gtest/gtest.h>

#include <functional>

#include "category_library.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
using Ticked = std::vector<bool>;

// ---- F8 by contour ----

enum class F8Outcome { Beep, LanguageBox, CategoryEditing };

struct ContourRow {
    const char* name;
    // Gets the combo box because the last three contours are counted from its end: their index
    // moves with the number of categories, while 0, 1 and 2 stay fixed. The library's categories
    // A, B and C take 3 to 5.
    std::function<int(const ComboBox&)> contour;
    F8Outcome outcome;
};

void PrintTo(const ContourRow& row, std::ostream* out)
{
    *out << row.name;
}

class F8ByContour : public ::testing::TestWithParam<ContourRow> {};

TEST_P(F8ByContour, BeepsOrAsksOrOpensTheEditing)
{
    const ContourRow& row = GetParam();
    TestWindow t;
    BuildLibrary(t);
    // The commentary carries a `Categories` line and F8 still beeps there: the contour decides,
    // not the descriptor.
    t.module("Commentaries/Comm", BookDescriptor("Толкования", "Categories = |A|\r\n"));
    frmMain& w = t.start();
    const int contour = row.contour(w.Combo1);
    t.input().chooseContour(contour);
    if (w.List1[0].count() > 0) {
        // A module is selected, so that a beep comes from the contour alone.
        t.input().clickListEntry(0, 0);
    }
    // Read after the contour is chosen, so the check below asks that F8 itself leaves the mode
    // alone, whichever mode the contour brought.
    const WindowMode mode = w.Mode;
    const auto before = t.tree.snapshot();
    t.input().press(keys::F8);

    EXPECT_EQ(t.beeper.beeps, row.outcome == F8Outcome::Beep ? 1 : 0);
    EXPECT_EQ(t.dialogs.inputs.size(), row.outcome == F8Outcome::LanguageBox ? 1u : 0u);
    EXPECT_EQ(w.lstCheck.visible, row.outcome == F8Outcome::CategoryEditing);
    // The editing mode depends on the active pane: pane 0 gives the side view of the installed
    // modules, pane 1 that of the reserve.
    EXPECT_EQ(w.Mode, row.outcome == F8Outcome::CategoryEditing ? SideViewOf(w.Pane) : mode);
    // Opening the check list or the language box writes nothing by itself.
    EXPECT_EQ(t.tree.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Contours, F8ByContour,
    ::testing::Values(
        ContourRow{"Dictionaries", [](const ComboBox&) { return 0; }, F8Outcome::Beep},
        ContourRow{"Bibles", [](const ComboBox&) { return 1; }, F8Outcome::LanguageBox},
        ContourRow{"OtherBooks", [](const ComboBox&) { return 2; }, F8Outcome::CategoryEditing},
        ContourRow{"ACategory", [](const ComboBox&) { return 3; }, F8Outcome::CategoryEditing},
        ContourRow{"OutsideCategories", [](const ComboBox& c) { return c.count() - 3; },
                   F8Outcome::CategoryEditing},
        ContourRow{"Commentaries", [](const ComboBox& c) { return c.count() - 2; },
                   F8Outcome::Beep},
        ContourRow{"Help", [](const ComboBox& c) { return c.count() - 1; }, F8Outcome::Beep}),
    [](const ::testing::TestParamInfo<ContourRow>& info) { return std::string(info.param.name); });

// ---- What a refused F8 says ----

struct RefusalRow {
    const char* name;
    // Brings the started window into the state in which F8 has to be refused. It runs after
    // start(), so it may use the window and its lists.
    std::function<void(TestWindow&)> setUp;
    const char* reason;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class F8Refusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(F8Refusal, BeepsAndNamesTheReasonForTheFrontEndToShow)
{
    TestWindow t;
    BuildLibrary(t);
    t.module("Commentaries/Comm", BookDescriptor("Толкования", "Categories = |A|\r\n"));
    frmMain& w = t.start();
    GetParam().setUp(t);
    // Choosing the contour or dropping the selection must not count as a refusal, or the count of
    // 1 below would prove nothing about F8.
    ASSERT_EQ(w.Refusals, 0u);
    t.input().press(keys::F8);

    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_EQ(w.Refusals, 1u);
    EXPECT_EQ(w.RefusalReason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, F8Refusal,
    ::testing::Values(RefusalRow{"Dictionaries", [](TestWindow& t) { t.input().chooseContour(0); },
                                 "У словарей нет категорий"},
                      RefusalRow{"Commentaries",
                                 [](TestWindow& t) {
                                     t.input().chooseContour(t.window().Combo1.count() - 2);
                                     t.input().clickListEntry(0, 0);
                                 },
                                 "У комментариев нет категорий"},
                      RefusalRow{"Help",
                                 [](TestWindow& t) {
                                     t.input().chooseContour(t.window().Combo1.count() - 1);
                                 },
                                 "В справке нет категорий"},
                      RefusalRow{"NoSelectedModule",
                                 [](TestWindow& t) {
                                     t.input().chooseContour(1);
                                     // Index -1 drops the selection through the window's own
                                     // handler. On the Bibles contour F8 would otherwise ask for a
                                     // language, so the missing module is the sole reason left.
                                     t.window().onListUserSelect(0, -1);
                                 },
                                 "Не выбран модуль"}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

// The reason text is the same both times, so the growing counter is what tells a second refusal
// from the first.
TEST(F8Refusal, ARepeatedRefusalIsCountedAgain)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(0);
    t.input().press(keys::F8);
    t.input().press(keys::F8);

    EXPECT_EQ(t.beeper.beeps, 2);
    EXPECT_EQ(w.Refusals, 2u);
    EXPECT_EQ(w.RefusalReason, "У словарей нет категорий");
}

// ---- A Bible's language ----

const std::string kBibleHead =
    "BibleName = Синодальный\r\n"
    "Bible = Y\r\n"
    "OldTestament = Y\r\n"
    "NewTestament = Y\r\n"
    "Apocrypha = N\r\n";
// The head ends with the Apocrypha line, the place where a new key is added. An expected file can
// therefore be written as head, new lines, tail.
const std::string kBibleTail = "BookQty = 66\r\n";

struct LanguageRow {
    const char* name;
    std::string descriptor;
    // The text the box has to offer as its default: the language now in the descriptor, or empty
    // if none is found.
    std::string proposed;
    std::optional<std::string> answer;        // nothing: the box is cancelled
    std::optional<std::string> expectedFile;  // nothing: the descriptor is not rewritten
    // True when the answer can't be stored: one warning is shown and the descriptor isn't written.
    bool refused = false;
};

void PrintTo(const LanguageRow& row, std::ostream* out)
{
    *out << row.name;
}

class BibleLanguage : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(BibleLanguage, ProposesTheCurrentValueAndWritesTheAnswer)
{
    const LanguageRow& row = GetParam();
    TestWindow t;
    t.module("Rst", row.descriptor);
    // Sorts before Rst, which puts the module under test at index 1. Its own language line must
    // neither be proposed for Rst nor be changed.
    t.module("Other", TestWindow::descriptor("Другая", true, 66, "// Language = Греческий\r\n"));
    frmMain& w = t.start();
    t.input().chooseContour(kBibles);
    t.input().clickListEntry(0, 1);  // Rst, after Other
    ASSERT_EQ(w.List1[0].selectedText(), "Rst");
    auto expected = t.tree.snapshot();
    const int writesBefore = t.fs.count(Op::Write);
    // Answers are queued before the key press, because the box takes its answer while F8 is being
    // handled.
    t.dialogs.inputAnswers.push_back(row.answer);
    t.input().press(keys::F8);

    ASSERT_EQ(t.dialogs.inputs.size(), 1u);
    EXPECT_EQ(t.dialogs.inputs[0].prompt, "Укажите язык модуля");
    EXPECT_EQ(t.dialogs.inputs[0].title, "Библейские модули");
    EXPECT_EQ(t.dialogs.inputs[0].defaultText, row.proposed);
    if (row.expectedFile) {
        EXPECT_EQ(t.tree.readText("Rst/velmora.ini"), *row.expectedFile);
        // The text was checked just above, so the file's actual bytes are taken over into the
        // expectation. What the comparison of snapshots then proves is that no other file changed.
        expected["Rst/velmora.ini"] = t.tree.read("Rst/velmora.ini");
    } else {
        // A cancelled or refused answer must not even rewrite the file with the same content,
        // which the snapshot alone would miss.
        EXPECT_EQ(t.fs.count(Op::Write), writesBefore);
    }
    EXPECT_EQ(t.tree.snapshot(), expected);
    EXPECT_EQ(t.dialogs.warnings.size(), row.refused ? 1u : 0u);
    // The language entry changes no mode and no control.
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_FALSE(w.lstCheck.visible);
    EXPECT_EQ(t.beeper.beeps, 0);
}

// Reading and writing treat the first line differently: a language there isn't proposed, yet an
// answer replaces it in place. Cancelling and answering with an empty text differ too: the first
// leaves the file alone, the second turns the language line into an empty line. The answer
// "Русский\r\nBible = N" is refused because its line break would put a second `Bible` line into
// the descriptor.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, BibleLanguage,
    ::testing::Values(
        LanguageRow{"LineInTheMiddle", kBibleHead + "// Language = Греческий\r\n" + kBibleTail,
                    "Греческий", "Русский", kBibleHead + "// Language = Русский\r\n" + kBibleTail},
        LanguageRow{"LastLineWithoutLineBreak", kBibleHead + kBibleTail + "// Language =   English",
                    "English", "English", kBibleHead + kBibleTail + "// Language = English"},
        LanguageRow{"FirstLineIsNotFound", "// Language = Latin\r\n" + kBibleHead + kBibleTail, "",
                    "Русский", "// Language = Русский\r\n" + kBibleHead + kBibleTail},
        LanguageRow{"AbsentGoesAfterTheApocryphaLine", kBibleHead + kBibleTail, "", "Русский",
                    kBibleHead + "\r\n// Language = Русский\r\n" + kBibleTail},
        LanguageRow{"CancelledLeavesTheDescriptor",
                    kBibleHead + "// Language = Греческий\r\n" + kBibleTail, "Греческий",
                    std::nullopt, std::nullopt},
        LanguageRow{"EmptyAnswerEmptiesTheLine",
                    kBibleHead + "// Language = Греческий\r\n" + kBibleTail, "Греческий", "",
                    kBibleHead + "\r\n" + kBibleTail},
        LanguageRow{"LineWithoutEqualsHasNoValue", kBibleHead + "// Language\r\n" + kBibleTail, "",
                    std::nullopt, std::nullopt},
        LanguageRow{"AnswerWithLineBreakIsRefused", kBibleHead + kBibleTail, "",
                    "Русский\r\nBible = N", std::nullopt, true}),
    [](const ::testing::TestParamInfo<LanguageRow>& info) { return std::string(info.param.name); });

TEST(BibleLanguage, ReserveBible_IsWrittenIntoItsInactiveDescriptor)
{
    TestWindow t;
    BuildLibrary(t);
    t.start();
    t.input().chooseContour(kBibles);
    t.input().clickListEntry(1, 0);  // Kjv
    t.dialogs.inputAnswers.push_back("English");
    t.input().press(keys::F8);

    // The new line comes with an empty line before it, and the file keeps its name without `.ini`,
    // so the module stays in reserve.
    EXPECT_EQ(t.tree.readText("Kjv/velmora"),
              TestWindow::descriptor("King James", true, 66, "\r\n// Language = English\r\n"));
    EXPECT_FALSE(t.tree.exists("Kjv/velmora.ini"));
}

TEST(BibleLanguage, WriteFails_WarnsAndTheDescriptorKeepsItsContent)
{
    TestWindow t;
    BuildLibrary(t);
    t.start();
    t.input().chooseContour(kBibles);
    t.input().clickListEntry(0, 0);  // Rst
    const auto before = t.tree.snapshot();
    // Makes writes fail for paths that contain "Rst", set after the start so that listing the
    // library isn't affected.
    t.fs.failPathsContaining(Op::Write, "Rst");
    t.dialogs.inputAnswers.push_back("Церковнославянский");
    t.input().press(keys::F8);

    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    // The warning has to name the descriptor by its full path.
    EXPECT_NE(t.dialogs.warnings[0].text.find(t.tree.path("Rst/velmora.ini")), std::string::npos);
}

// ---- Category editing ----

TEST(CategoryEditing, OpensOverTheInactivePaneWithTheModulesTicks)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    const auto before = t.tree.snapshot();
    OpenCategoryEditing(t);  // Alpha, in A

    // Alpha is an installed module, so pane 0 stays visible with its list and the check list
    // covers pane 1.
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_TRUE(w.lstCheck.visible);
    EXPECT_FALSE(w.List1[1].visible);
    EXPECT_TRUE(w.List1[0].visible);
    // The check list lines up with the label of the pane it covers, and that label now serves as
    // its heading.
    EXPECT_EQ(w.lstCheck.rect.left, w.Label1[1].rect.left);
    EXPECT_EQ(w.Label1[1].caption, "Категории");
    EXPECT_EQ(w.Command1.caption, "Сохранить (Enter)");
    EXPECT_EQ(w.Command2.caption, "Закрыть (F10)");
    // One tick per category in the order of the list A, B, C. Alpha is in A, hence true, false,
    // false.
    EXPECT_EQ(Ticks(w), (Ticked{true, false, false}));
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(CategoryEditing, FromQuickView_TheCheckListTakesThePlaceOfTheText)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(kOtherBooks);
    t.input().clickListEntry(0, 0);
    // The quick view shows its text in the pane that the check list is going to use, so F8 has to
    // hide the one before showing the other.
    t.input().press(keys::F3);
    ASSERT_TRUE(w.Text2.visible);
    t.input().press(keys::F8);

    EXPECT_TRUE(w.lstCheck.visible);
    EXPECT_FALSE(w.Text2.visible);
    EXPECT_EQ(w.Label1[1].caption, "Категории");
    EXPECT_EQ(Ticks(w), (Ticked{true, false, false}));
}

TEST(CategoryEditing, TicksFollowTheSelectedModuleAndUnsavedTicksAreDropped)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    const auto before = t.tree.snapshot();
    OpenCategoryEditing(t);
    // Ticking changes the check list alone. Selecting another module fills the ticks anew from
    // that module's descriptor, so this tick on C is gone when Alpha is selected again.
    t.input().toggleCheck(2);
    t.input().clickListEntry(0, 1);  // Beta
    EXPECT_EQ(Ticks(w), (Ticked{false, false, false}));
    t.input().clickListEntry(0, 0);  // Alpha again
    EXPECT_EQ(Ticks(w), (Ticked{true, false, false}));
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(CategoryEditing, Save_WritesTicksInListOrderWhateverTheTickingOrder)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(kOtherBooks);
    t.input().clickListEntry(0, 1);  // Beta, in no category
    t.input().press(keys::F8);
    auto expected = t.tree.snapshot();
    // C is ticked before A, yet the saved value is |A|C|: it is put together by walking the list,
    // not in the order of the clicks.
    t.input().toggleCheck(2);
    t.input().toggleCheck(0);
    // Enter saves while the focus is in the module list, so the user needn't go to the button
    // first.
    t.input().focus(Control::List0);
    t.input().press(keys::Enter);

    expected["Beta/velmora.ini"] = t.tree.read("Beta/velmora.ini");
    EXPECT_EQ(t.tree.readText("Beta/velmora.ini"),
              BookDescriptor("Бета", "\r\nCategories = |A|C|\r\n"));
    EXPECT_EQ(t.tree.snapshot(), expected);
    // Saving does not end the editing.
    EXPECT_TRUE(w.lstCheck.visible);
    EXPECT_EQ(w.Command1.caption, "Сохранить (Enter)");
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);

    // Saved again with other ticks, the line is replaced in place.
    t.input().toggleCheck(0);
    // A and C are still ticked from the first save. The toggle of 0 clears A and this one adds B,
    // which leaves |B|C|. The empty line put in by the first save stays, and no second one is
    // added.
    t.input().toggleCheck(1);
    t.input().clickCommand1();
    EXPECT_EQ(t.tree.readText("Beta/velmora.ini"),
              BookDescriptor("Бета", "\r\nCategories = |B|C|\r\n"));
}

TEST(CategoryEditing, SaveWithNothingTicked_EmptiesTheLineAndKeepsItAsAnEmptyLine)
{
    TestWindow t;
    BuildLibrary(t);
    t.start();
    OpenCategoryEditing(t);  // Alpha, in A
    // Alpha was in A alone, so this leaves no tick. The value is then empty and the `Categories`
    // line becomes an empty line instead of being removed.
    t.input().toggleCheck(0);
    t.input().clickCommand1();

    EXPECT_EQ(t.tree.readText("Alpha/velmora.ini"), BookDescriptor("Альфа", "\r\n"));
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST(CategoryEditing, ReserveModule_IsWrittenIntoItsInactiveDescriptor)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(kOtherBooks);
    t.input().clickListEntry(1, 0);  // Gamma, in B
    t.input().press(keys::F8);
    // Clicking in the reserve list makes pane 1 the active one, so everything is mirrored: the
    // check list covers list 0 and takes label 0 as its heading.
    ASSERT_EQ(w.Pane, 1);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfReserve);
    EXPECT_FALSE(w.List1[0].visible);
    EXPECT_EQ(w.Label1[0].caption, "Категории");
    EXPECT_EQ(Ticks(w), (Ticked{false, true, false}));

    // Adds A to the existing B, and list order puts it in front: |A|B|.
    t.input().toggleCheck(0);
    t.input().clickCommand1();
    EXPECT_EQ(t.tree.readText("Gamma/velmora"), BookDescriptor("Гамма", "Categories = |A|B|\r\n"));
    EXPECT_FALSE(t.tree.exists("Gamma/velmora.ini"));
}

TEST(CategoryEditing, ObsoleteCategoryLine_IsRepairedWhenTicking)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(kOtherBooks);
    t.input().clickListEntry(0, 0);  // Alpha
    // Edited by hand since the listing, which would have repaired it.
    t.module("Alpha", BookDescriptor("Альфа", "Cathegories = :A|B|\r\n"));
    t.input().press(keys::F8);

    // The old form ":A|B|" counts as membership in A and B, so both are ticked.
    EXPECT_EQ(Ticks(w), (Ticked{true, true, false}));
    // The line is already rewritten in the current form, although nothing has been saved: pressing
    // F8 was enough.
    EXPECT_EQ(t.tree.readText("Alpha/velmora.ini"),
              BookDescriptor("Альфа", "Categories = |A|B|\r\n"));
}

TEST(CategoryEditing, MissingCategoryList_OpensWithAnEmptyCheckList)
{
    TestWindow t;
    // With nullopt the library has no `categories.lst`. The editing opens all the same, with
    // nothing to tick, and doesn't create the file.
    BuildLibrary(t, std::nullopt);
    frmMain& w = t.start();
    OpenCategoryEditing(t);

    EXPECT_EQ(t.beeper.beeps, 0);
    EXPECT_TRUE(w.lstCheck.visible);
    EXPECT_TRUE(w.lstCheck.items.empty());
    EXPECT_FALSE(t.tree.exists("categories.lst"));
}

TEST(CategoryEditing, HandMadeListOfOneLineWithoutLineBreak_Beeps)
{
    TestWindow t;
    // The list file exists but holds "A" without a line break. Unlike a missing list, this refuses
    // the editing.
    BuildLibrary(t, "A");
    frmMain& w = t.start();
    const auto before = t.tree.snapshot();
    OpenCategoryEditing(t);

    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_EQ(w.RefusalReason, "В списке категорий нет конца строки");
    EXPECT_FALSE(w.lstCheck.visible);
    EXPECT_TRUE(w.List1[1].visible);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    // The button still offers to move a module, so the refusal came before any control was
    // switched over to editing.
    EXPECT_EQ(w.Command1.caption, "Перенести (F6) >>");
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(CategoryEditing, SaveFails_WarnsAndTheDescriptorKeepsItsContent)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);  // Alpha
    const auto before = t.tree.snapshot();
    // Fails the last step of the store, after the new content has been written. The old descriptor
    // must still be there and the temporary file gone.
    t.fs.failPathsContaining(Op::Rename, "Alpha");
    t.input().toggleCheck(1);
    t.input().clickCommand1();

    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find(t.tree.path("Alpha/velmora.ini")), std::string::npos);
    // A failed save leaves the editing open, just as a successful one does.
    EXPECT_TRUE(w.lstCheck.visible);
}

TEST(CategoryEditing, F10_ReturnsToTheNormalModeInTheSameContour)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    t.input().press(keys::F10);

    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_FALSE(w.lstCheck.visible);
    EXPECT_TRUE(w.List1[1].visible);
    EXPECT_EQ(w.Contour(), kOtherBooks);
    // Both lists are back for the contour that was being edited, here with the installed books.
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Alpha", "Beta"}));
}

// ---- No selected module ----

/// A file in the root that a path built from no module would name.
void PlantRootDescriptor(TestWindow& t)
{
    // Both the installed and the reserve name are planted. The obsolete `Cathegories` line is one
    // that F8 repairs on a module's descriptor, so merely taking these files for one would already
    // change the tree.
    t.tree.text("velmora.ini", "Apocrypha = N\r\nCathegories = :A|\r\n// Language = Никакой\r\n");
    t.tree.text("velmora", "Apocrypha = N\r\nCathegories = :A|\r\n");
}

TEST(NoSelectedModule, F8OnBooks_BeepsAndChangesNothing)
{
    TestWindow t;
    BuildLibrary(t);
    PlantRootDescriptor(t);
    frmMain& w = t.start();
    const auto before = t.tree.snapshot();
    t.input().chooseContour(5);  // category C: no module
    ASSERT_EQ(w.List1[0].count(), 0);
    t.input().press(keys::F8);

    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_FALSE(w.lstCheck.visible);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(NoSelectedModule, F8OnBibles_BeepsWithoutAskingAndChangesNothing)
{
    TestWindow t;
    // The sole Bible is in reserve, so list 0 is empty while pane 0 is active. The entry in the
    // other list must not stand in for a selected module.
    t.module("Kjv", TestWindow::descriptor("King James", true, 66), false);
    PlantRootDescriptor(t);
    frmMain& w = t.start();
    const auto before = t.tree.snapshot();
    t.input().chooseContour(kBibles);
    ASSERT_EQ(w.List1[0].count(), 0);
    ASSERT_EQ(w.Pane, 0);
    // Without this answer a box opened by mistake could go unnoticed in the files; with it, a
    // language would be written.
    t.dialogs.inputAnswers.push_back("English");
    t.input().press(keys::F8);

    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_TRUE(t.dialogs.inputs.empty());
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(NoSelectedModule, SaveAndTicking_BeepAndChangeNothing)
{
    TestWindow t;
    BuildLibrary(t);
    PlantRootDescriptor(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    const auto before = t.tree.snapshot();
    // Drops the selection while the editing stays open, which leaves a check list that belongs to
    // no module.
    w.onListUserSelect(0, -1);
    t.input().press(keys::F3);
    // Alpha had A ticked before. Without a module no tick may be left over from it.
    EXPECT_EQ(Ticks(w), (Ticked{false, false, false}));
    t.input().toggleCheck(0);
    t.input().clickCommand1();

    // One beep for the whole sequence, and no warning: the save is refused before a write is
    // tried, which is not the same as a failed write.
    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(w.lstCheck.visible);
}

TEST(NoSelectedModule, TheCategoryListCanStillBeEdited)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onListUserSelect(0, -1);
    t.dialogs.inputAnswers.push_back("D");
    // Inside the editing F8 has another meaning: it asks for a new category and appends it to the
    // list file. That concerns no module, so it works without a selection and doesn't beep.
    t.input().press(keys::F8);

    EXPECT_EQ(t.beeper.beeps, 0);
    EXPECT_EQ(t.tree.readText("categories.lst"), "A\r\nB\r\nC\r\nD\r\n");
}

}  // namespace
}  // namespace vmu::test
