/*
 * Exercises the editing of the category list through a test window. A first F8 opens the check
 * list on a book, and a second one asks for a new name or the delete command. Answers are queued
 * before the key press; afterwards the tests compare the check list, the text of categories.lst
 * and the dialogs shown. A table of rows covers single answers, and separate tests cover
 * confirmation, failed rewriting, the next start and very long lists. Each test has its own
 * TestWindow, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "categories/category_list.h"
#include "category_library.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
using Names = std::vector<std::string>;

// One case of the table: the file and the current entry before, the answer given, and the list and
// file wanted afterwards. A row without expectedFile demands more than equal content, namely that
// nothing is written at all.
struct ListEditRow {
    const char* name;
    std::optional<std::string> listFile;  // nothing: no "categories.lst" at all
    int highlighted;                      // -1: no current entry
    std::optional<std::string> answer;    // nothing: the box is cancelled
    Names expectedList;
    std::optional<std::string> expectedFile;  // nothing: the file is not rewritten
    bool refused = false;                     // a warning explains the refusal
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const ListEditRow& row, std::ostream* out)
{
    *out << row.name;
}

class CategoryListEdit : public ::testing::TestWithParam<ListEditRow> {};

TEST_P(CategoryListEdit, ChangesTheCheckListAndTheFileAsAnswered)
{
    const ListEditRow& row = GetParam();
    TestWindow t;
    BuildLibrary(t, row.listFile);
    // The library is laid down before the start, because the window reads its lists from it then.
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    ASSERT_TRUE(w.lstCheck.visible);
    // These baselines are taken after the editing has opened, so the comparisons below cover the
    // second F8 alone.
    const std::vector<std::string> combo = w.Combo1.entries;
    const auto before = t.tree.snapshot();
    const int writesBefore = t.fs.count(Op::Write);

    w.onCheckCurrentChanged(row.highlighted);
    t.dialogs.inputAnswers.push_back(row.answer);
    // A deletion of a category that books name is confirmed.
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
    t.input().press(keys::F8);

    EXPECT_EQ(CheckNames(w), row.expectedList);
    if (row.expectedFile) {
        EXPECT_EQ(t.tree.readText("categories.lst"), *row.expectedFile);
    } else {
        EXPECT_EQ(t.tree.snapshot(), before);
        // The snapshot would miss a rewrite with the same bytes; the count of writes does not.
        EXPECT_EQ(t.fs.count(Op::Write), writesBefore);
    }
    EXPECT_EQ(t.dialogs.warnings.size(), row.refused ? 1u : 0u);
    // The contours are those of the start-up until the next run; the editing stays open.
    EXPECT_EQ(w.Combo1.entries, combo);
    EXPECT_TRUE(w.lstCheck.visible);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_EQ(t.beeper.beeps, 0);
}

// Shared by several rows below. A new name goes in before the highlighted entry: "X" at index 2 of
// A, B, C, D gives A, B, X, C, D, and with -1 it goes to the end. The delete command counts only
// when it is exact; another case or a space on either side makes it an ordinary name.
const std::string kAbc = "A\r\nB\r\nC\r\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Answers, CategoryListEdit,
    ::testing::Values(
        ListEditRow{"PrefilledDeleteRemovesHighlighted", kAbc, 1, "!Delete!",
                    {"A", "C"}, "A\r\nC\r\n"},
        ListEditRow{"DeleteInLowerCaseIsAName", kAbc, 1, "!delete!",
                    {"A", "!delete!", "B", "C"}, "A\r\n!delete!\r\nB\r\nC\r\n"},
        ListEditRow{"DeleteAfterASpaceIsAName", kAbc, 1, " !Delete!",
                    {"A", " !Delete!", "B", "C"}, "A\r\n !Delete!\r\nB\r\nC\r\n"},
        ListEditRow{"DeleteBeforeASpaceIsAName", kAbc, 1, "!Delete! ",
                    {"A", "!Delete! ", "B", "C"}, "A\r\n!Delete! \r\nB\r\nC\r\n"},
        ListEditRow{"CancelledChangesNothing", "A\r\n\r\nB\r\nC", 1, std::nullopt,
                    {"A", "B", "C"}, std::nullopt},
        ListEditRow{"EmptyAnswerChangesNothing", "A\r\n\r\nB\r\nC", 1, "",
                    {"A", "B", "C"}, std::nullopt},
        ListEditRow{"NameKeepsItsSpaces", kAbc, 0, "  Новая категория ",
                    {"  Новая категория ", "A", "B", "C"}, "  Новая категория \r\nA\r\nB\r\nC\r\n"},
        ListEditRow{"DuplicateIsASecondEntry", kAbc, 0, "B",
                    {"B", "A", "B", "C"}, "B\r\nA\r\nB\r\nC\r\n"},
        ListEditRow{"BlankLinesAreDroppedOnRewrite", "A\r\n\r\n   \r\nB\r\n\r\n", -1, "C",
                    {"A", "B", "C"}, "A\r\nB\r\nC\r\n"},
        ListEditRow{"NameOfSpacesOnlyIsKept", kAbc, -1, "   ",
                    {"A", "B", "C", "   "}, "A\r\nB\r\nC\r\n   \r\n"},
        ListEditRow{"DeletingTheLastLeavesAnEmptyFile", "A\r\n", 0, "!Delete!",
                    {}, ""},
        ListEditRow{"AddingAtTheThirdEntryPutsItThird", "A\r\nB\r\nC\r\nD\r\n", 2, "X",
                    {"A", "B", "X", "C", "D"}, "A\r\nB\r\nX\r\nC\r\nD\r\n"},
        ListEditRow{"DeleteWithoutHighlightStillRewrites", "A\r\n\r\nB", -1, "!Delete!",
                    {"A", "B"}, "A\r\nB\r\n"},
        ListEditRow{"FirstNameOfAMissingList", std::nullopt, -1, "Первая",
                    {"Первая"}, "Первая\r\n"},
        ListEditRow{"NameWithBarIsRefused", kAbc, 1, "a|b",
                    {"A", "B", "C"}, std::nullopt, true},
        ListEditRow{"NameWithLineBreakIsRefused", kAbc, 1, "a\r\nb",
                    {"A", "B", "C"}, std::nullopt, true}),
    [](const ::testing::TestParamInfo<ListEditRow>& info) { return std::string(info.param.name); });
// clang-format on

TEST(EditCategoryList, AsksWithTheListBoxAndTheDeleteCommandPrefilled)
{
    // The test looks at the box itself and not at what follows from it, so no answer is queued.
    TestWindow t;
    BuildLibrary(t);
    t.start();
    OpenCategoryEditing(t);
    t.input().press(keys::F8);

    ASSERT_EQ(t.dialogs.inputs.size(), 1u);
    EXPECT_EQ(t.dialogs.inputs[0].title, "Список категорий");
    EXPECT_EQ(t.dialogs.inputs[0].prompt,
              "Укажите название новой категории\r\n\r\n!Delete! - удалить выделенную");
    EXPECT_EQ(t.dialogs.inputs[0].defaultText, "!Delete!");
}

TEST(EditCategoryList, NameWithBar_WarnsInWordsAboutTheBar)
{
    TestWindow t;
    BuildLibrary(t);
    t.start();
    OpenCategoryEditing(t);
    t.dialogs.inputAnswers.push_back("Ветхий|Новый");
    t.input().press(keys::F8);

    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    // Just the quoted bar is searched for, so the rest of the wording may change without breaking
    // the test.
    EXPECT_NE(t.dialogs.warnings[0].text.find("«|»"), std::string::npos);
    EXPECT_EQ(t.dialogs.warnings[0].title, "Список категорий");
}

TEST(EditCategoryList, NewCategory_IsUntickedAndCanBeSavedForTheModuleAtOnce)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);  // Alpha, which is in A
    w.onCheckCurrentChanged(0);
    t.dialogs.inputAnswers.push_back("Новая");
    t.input().press(keys::F8);

    EXPECT_EQ(CheckNames(w), (Names{"Новая", "A", "B", "C"}));
    // Ticks have to move with their entries: the new name takes index 0, so the tick of A goes
    // from 0 to 1.
    EXPECT_EQ(Ticks(w), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(w.lstCheck.current, 0);

    t.input().toggleCheck(0);
    t.input().clickCommand1();
    // Both ticked names are written, the new one first, as in the check list.
    EXPECT_EQ(t.tree.readText("Alpha/velmora.ini"),
              BookDescriptor("Альфа", "Categories = |Новая|A|\r\n"));
}

TEST(EditCategoryList, AfterADeletion_ARepeatedDeleteRemovesNothingMore)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onCheckCurrentChanged(0);
    t.dialogs.inputAnswers = {"!Delete!", "!Delete!"};
    // A second Yes is ready so that a wrong second deletion would go through and show up in the
    // list, not be stopped for want of an answer.
    t.dialogs.questionAnswers = {IDialogs::Answer::Yes, IDialogs::Answer::Yes};
    // The first F8 removes A and leaves no entry current, so the second has nothing to remove. If
    // the highlight slid on to B, B would go as well.
    t.input().press(keys::F8);
    t.input().press(keys::F8);

    EXPECT_EQ(CheckNames(w), (Names{"B", "C"}));
    EXPECT_EQ(t.tree.readText("categories.lst"), "B\r\nC\r\n");
    EXPECT_EQ(w.lstCheck.current, -1);
    EXPECT_EQ(t.dialogs.questions.size(), 1u);  // for A only
}

TEST(EditCategoryList, AfterDeletingACategoryNobodyNames_ASecondDeleteRemovesNothing)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onCheckCurrentChanged(2);  // C, which no book names
    // No Yes is queued, since a deletion asks only when a book names the category; the check for
    // empty questions at the end relies on this.
    t.dialogs.inputAnswers = {"!Delete!", "!Delete!"};
    t.input().press(keys::F8);
    ASSERT_EQ(CheckNames(w), (Names{"A", "B"}));
    EXPECT_EQ(w.lstCheck.current, -1);
    // The focus coming back to the list makes no entry current.
    t.input().focus(Control::lstCheck);
    EXPECT_EQ(w.lstCheck.current, -1);
    t.input().press(keys::F8);

    EXPECT_EQ(CheckNames(w), (Names{"A", "B"}));
    EXPECT_EQ(t.tree.readText("categories.lst"), "A\r\nB\r\n");
    EXPECT_TRUE(t.dialogs.questions.empty());
}

TEST(EditCategoryList, NameAddedAfterADeletion_GoesToTheEndAsWithNoCurrentEntry)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onCheckCurrentChanged(1);
    t.dialogs.inputAnswers = {"!Delete!", "Новая"};
    t.dialogs.questionAnswers = {IDialogs::Answer::Yes};
    t.input().press(keys::F8);
    t.input().press(keys::F8);

    // Had index 1 stayed current after B went, the new name would stand before C instead of after
    // it.
    EXPECT_EQ(CheckNames(w), (Names{"A", "C", "Новая"}));
    EXPECT_EQ(t.tree.readText("categories.lst"), "A\r\nC\r\nНовая\r\n");
    EXPECT_EQ(w.lstCheck.current, 2);
}

TEST(EditCategoryList, DeletingACategoryBooksName_AsksWithTheirCountAndYesDeletes)
{
    TestWindow t;
    BuildLibrary(t);
    // Besides Alpha: a reserve book, one with the name in its obsolete line, and a Bible and a
    // book that name it elsewhere than on their Categories line, which do not count.
    t.module("Delta", BookDescriptor("Дельта", "Categories = |C|A|\r\n"), false);
    t.module("Epsilon", BookDescriptor("Эпсилон", "Cathegories = :A|\r\n"));
    t.module("Zeta", BookDescriptor("Зета", "Comment = |A|\r\n"));
    t.module("Bible", TestWindow::descriptor("Библия", true, 66, "Categories = |A|\r\n"));
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onCheckCurrentChanged(0);
    t.dialogs.inputAnswers.push_back("!Delete!");
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
    const auto descriptors = t.tree.snapshot();
    t.input().press(keys::F8);

    ASSERT_EQ(t.dialogs.questions.size(), 1u);
    EXPECT_EQ(t.dialogs.questions[0].title, "Список категорий");
    // The three are Alpha, Delta and Epsilon. Delta has A as its second name, so the whole line
    // must be searched, and Epsilon counts by its obsolete line. Zeta has the name on a comment
    // line, and the Bible is left out although its descriptor has a Categories line.
    EXPECT_EQ(t.dialogs.questions[0].text,
              "Категория «A» указана в описании модулей: 3.\r\n\r\nУдалить её из списка "
              "категорий? Описания модулей не изменятся.");
    EXPECT_EQ(CheckNames(w), (Names{"B", "C"}));
    EXPECT_EQ(t.tree.readText("categories.lst"), "B\r\nC\r\n");
    EXPECT_EQ(w.lstCheck.current, -1);
    // The books keep the name.
    const auto after = t.tree.snapshot();
    EXPECT_EQ(after.at("Alpha/velmora.ini"), descriptors.at("Alpha/velmora.ini"));
    // The descriptor of a reserve book is called velmora without .ini, so Delta's key differs in
    // form from Alpha's.
    EXPECT_EQ(after.at("Delta/velmora"), descriptors.at("Delta/velmora"));
}

TEST(EditCategoryList, DeletingACategoryBooksName_NoKeepsEverything)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onCheckCurrentChanged(1);  // B, which the reserve book Gamma names
    const auto before = t.tree.snapshot();
    t.dialogs.inputAnswers.push_back("!Delete!");
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::No);
    t.input().press(keys::F8);

    ASSERT_EQ(t.dialogs.questions.size(), 1u);
    EXPECT_EQ(t.dialogs.questions[0].text,
              "Категория «B» указана в описании модулей: 1.\r\n\r\nУдалить её из списка "
              "категорий? Описания модулей не изменятся.");
    EXPECT_EQ(CheckNames(w), (Names{"A", "B", "C"}));
    // After a No the highlight stays on B; a deletion would have left -1.
    EXPECT_EQ(w.lstCheck.current, 1);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST(EditCategoryList, ChangesNoDescriptor)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onCheckCurrentChanged(0);
    auto expected = t.tree.snapshot();
    t.dialogs.inputAnswers.push_back("!Delete!");
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);
    t.input().press(keys::F8);

    // The expected tree is the earlier one with a single entry replaced, so a changed descriptor
    // or a stray file fails the comparison too.
    expected["categories.lst"] = "B\r\nC\r\n";
    EXPECT_EQ(t.tree.snapshot(), expected);
}

TEST(EditCategoryList, RewriteFails_WarnsAndTheFileKeepsItsContent)
{
    TestWindow t;
    BuildLibrary(t, "A\r\n\r\nB\r\nC\r\n");
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    const auto before = t.tree.snapshot();
    // The rename is made to fail, not the write: the new text is then already in a temporary file,
    // so the old list must survive and the temporary file must be gone afterwards.
    t.fs.failPathsContaining(Op::Rename, "categories.lst");
    t.dialogs.inputAnswers.push_back("D");
    t.input().press(keys::F8);

    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find("categories.lst"), std::string::npos);
    // The changed list holds until the program ends, as the warning says.
    EXPECT_EQ(CheckNames(w), (Names{"A", "B", "C", "D"}));
}

TEST(EditCategoryList, NextRun_OffersTheChangedListAsContours)
{
    TestWindow t;
    BuildLibrary(t);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    w.onCheckCurrentChanged(1);
    t.dialogs.inputAnswers = {"!Delete!", "Новая", "   "};
    t.dialogs.questionAnswers = {IDialogs::Answer::Yes};
    t.input().press(keys::F8);  // B goes
    // With no current entry the next name goes to the end. It becomes current itself, which is why
    // the name of spaces then lands before it.
    w.onCheckCurrentChanged(-1);
    t.input().press(keys::F8);  // "Новая" at the end, and highlighted
    t.input().press(keys::F8);  // spaces only, before it: stored, but no category when read
    ASSERT_EQ(t.tree.readText("categories.lst"), "A\r\nC\r\n   \r\nНовая\r\n");

    TestWindow next;
    // A second window on a copy of the tree plays the next run. The first one cannot show the
    // change among its contours, which are built at the start.
    CopyTree(t.tree, next.tree);
    frmMain& again = next.start();
    // The line of spaces is in the copied file but not offered here, whereas the window that added
    // it keeps it in its list until it ends.
    EXPECT_EQ(CheckNames(again), (Names{"A", "C", "Новая"}));
    EXPECT_EQ(again.Combo1.entries,
              (Names{"Словари", "Библии", "Другие книги", "    A", "    C", "    Новая",
                     "    Вне категорий", "Комментарии", "? Справка"}));
}

TEST(EditCategoryList, SingleNameWrittenByUs_OpensTheEditingOnTheNextRun)
{
    TestWindow t;
    BuildLibrary(t, std::nullopt);
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    ASSERT_TRUE(w.lstCheck.visible);
    // Without a file the editing still opens, on an empty check list, so that a first name can be
    // added.
    EXPECT_TRUE(w.lstCheck.items.empty());
    t.dialogs.inputAnswers.push_back("Единственная");
    t.input().press(keys::F8);
    // The name is followed by a line break even when it is the only one in the file.
    ASSERT_EQ(t.tree.readText("categories.lst"), "Единственная\r\n");

    TestWindow next;
    CopyTree(t.tree, next.tree);
    frmMain& again = next.start();
    OpenCategoryEditing(next);
    EXPECT_EQ(next.beeper.beeps, 0);
    EXPECT_TRUE(again.lstCheck.visible);
    EXPECT_EQ(CheckNames(again), (Names{"Единственная"}));
}

// ---- A list longer than the window offers ----

/// A category list of A, B and then numbered names up to the given count.
std::string LongList(int names)
{
    // A and B count towards the total, so the loop starts at 2: LongList(4) gives A, B, N2 and N3.
    // A count below 2 still gives A and B.
    std::string list = "A\r\nB\r\n";
    for (int i = 2; i < names; ++i) {
        list += "N" + std::to_string(i) + "\r\n";
    }
    return list;
}

// The 10 001 in the text is the count that LongList(10001) produces, one more than the window
// shows. The tests compare the whole message, so the two must change together.
const std::string kTooLongToChange =
    "Список категорий слишком длинный: названий в файле categories.lst 10 001, показаны "
    "только первые 10 000. Изменить список или категории модуля здесь нельзя, не потеряв "
    "остальные названия.\r\n\r\nСократите файл categories.lst в текстовом редакторе.";

TEST(LongCategoryList, NeitherTheListNorAModulesCategoriesChangeAndTheLanguageStillDoes)
{
    TestWindow t;
    BuildLibrary(t, LongList(10001));
    frmMain& w = t.start();
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);  // the load's
    ASSERT_EQ(w.lstCheck.count(), 10000);
    const auto before = t.tree.snapshot();
    // Stays queued through both refusals. Finding it still there further down proves that no box
    // was opened to take it.
    t.dialogs.inputAnswers.push_back("Новая");

    // F8 on a book would open the ticks of the names offered, whose saving drops the others.
    OpenCategoryEditing(t);
    // While the check list stays closed F8 does not lead to the list's own editing, so
    // EditCategoryList is called directly below.
    EXPECT_FALSE(w.lstCheck.visible);
    EXPECT_NE(w.Mode, WindowMode::SideViewOfInstalled);
    ASSERT_EQ(t.dialogs.warnings.size(), 2u);
    EXPECT_EQ(t.dialogs.warnings[1].text, kTooLongToChange);
    EXPECT_EQ(t.dialogs.warnings[1].title, "Список категорий");

    // The list's own editing refuses before it asks for a name.
    EditCategoryList(w);
    ASSERT_EQ(t.dialogs.warnings.size(), 3u);
    EXPECT_EQ(t.dialogs.warnings[2].text, kTooLongToChange);
    EXPECT_TRUE(t.dialogs.inputs.empty());
    EXPECT_EQ(t.dialogs.inputAnswers.size(), 1u);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.beeper.beeps, 0);

    // A Bible's language is no category.
    t.dialogs.inputAnswers = {"English"};
    // The first installed Bible is Rst, and its F8 asks for a language. The assignment above also
    // drops the unused category name, which would otherwise be taken as the answer.
    PressF8On(t, kBibles);
    EXPECT_EQ(t.dialogs.warnings.size(), 3u);
    EXPECT_NE(t.tree.readText("Rst/velmora.ini").find("// Language = English\r\n"),
              std::string::npos);
}

TEST(LongCategoryList, OfTenThousandNamesIsChangedAsAnyOther)
{
    TestWindow t;
    // Exactly 10 000 names are still within the limit; the test above has one more and is refused.
    BuildLibrary(t, LongList(10000));
    frmMain& w = t.start();
    OpenCategoryEditing(t);
    ASSERT_TRUE(w.lstCheck.visible);
    // With no current entry the name goes to the end, so the expected file is the old text with
    // one line added.
    w.onCheckCurrentChanged(-1);
    t.dialogs.inputAnswers.push_back("Новая");
    t.input().press(keys::F8);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    // An addition may take the open list to 10 001 entries; it is the same count found in the file
    // at a start that blocks the editing.
    EXPECT_EQ(w.lstCheck.count(), 10001);
    EXPECT_EQ(t.tree.readText("categories.lst"), LongList(10000) + "Новая\r\n");
}

}  // namespace
}  // namespace vmu::test
