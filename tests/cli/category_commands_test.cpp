/*
 * Makes the same category or language change once in the window and once by a command, then
 * compares snapshots of the two library trees. The fixture builds the library for the window and
 * copies it for the command line, so a test has to act on both sides before it compares them.
 * Refusals are checked on the command line's tree alone, with a snapshot taken before the command
 * and another after it. The categories command only has to print what the window's check list
 * shows, and one test makes a write fail through FaultyFileSystem.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "categories/category_library.h"
#include "cli_runner.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

/// The small library of the category tests, twice: one worked by the window, one by the
/// command line, so that their trees can be compared after.
class CategoryCommands : public ::testing::Test {
protected:
    CategoryCommands()
    {
        BuildLibrary(byWindow);
        // An obsolete category line, which a listing repairs: a refused command must not.
        byWindow.module("Old",
                        "BibleName = Old\r\nBible = N\r\nCathegories = :A:\r\nBookQty = 1\r\n");
        // Copied after the last module is added, so that both trees start alike. A test that edits
        // just one tree later can no longer hold the two snapshots against each other.
        CopyTree(byWindow.tree, cliTree);
    }
    // Nothing runs until run() is called, so options can still be chained to the result.
    Cli cli(std::string command, std::vector<std::string> arguments) const
    {
        return Cli(cliTree.root(), std::move(command), std::move(arguments));
    }
    /// Ticks the named entries of the open check list (and no other) and saves.
    void tickAndSave(const std::vector<int>& entries)
    {
        frmMain& w = byWindow.window();
        for (int i = 0; i < w.lstCheck.count(); ++i) {
            // Entries that are not wanted are switched off explicitly, which clears the ticks the
            // module had when the list opened. The saved set therefore depends on the argument
            // alone, and {} clears the whole list.
            w.onCheckToggled(i, std::find(entries.begin(), entries.end(), i) != entries.end());
        }
        // The check list must have been opened before, as OpenCategoryEditing or PressF8On does;
        // this click saves it.
        byWindow.input().clickCommand1();
    }

    TestWindow byWindow;
    TempTree cliTree;
};

TEST_F(CategoryCommands, Categories_ListsTheCheckListInItsOrder)
{
    // The empty line is dropped, but the blanks after A belong to the name and are kept. B stays
    // before A, since the order is that of the file.
    byWindow.tree.text("categories.lst", "B\r\n\r\nA  \r\nЖития\r\n");
    frmMain& w = byWindow.start();
    // Runs on the window's own tree, because the list was replaced only there.
    const CliResult plain = Cli(byWindow.tree.root(), "categories").run();
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, "B\nA  \nЖития\n");
    EXPECT_EQ(CheckNames(w), (std::vector<std::string>{"B", "A  ", "Жития"}));
    EXPECT_EQ(Cli(byWindow.tree.root(), "categories").json().run().out,
              R"({"categories": ["B", "A  ", "Жития"]})"
              "\n");
}

TEST_F(CategoryCommands, Categories_WithoutAList_IsEmpty)
{
    TempTree empty;
    EXPECT_EQ(Cli(empty.root(), "categories").json().run().out, R"({"categories": []})"
                                                                "\n");
}

TEST_F(CategoryCommands, SetCategories_TicksInListOrderAndSavesAsTheWindow)
{
    byWindow.start();
    OpenCategoryEditing(byWindow);  // Alpha, the first installed book
    tickAndSave({0, 2});

    // The argument names C before A, yet the line is saved in the order of the check list, |A|C|,
    // just as ticking entries 0 and 2 saves it.
    const CliResult result = cli("set-categories", {"Другие книги", "Alpha", "|C|A|"}).run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Alpha: Categories = |A|C|\n");
    EXPECT_EQ(result.err, "");
    // The whole tree is compared and not only Alpha, so the repair of the obsolete line in Old has
    // to come out alike on both sides too.
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
    EXPECT_NE(cliTree.readText("Alpha/velmora.ini").find("Categories = |A|C|\r\n"),
              std::string::npos);
}

TEST_F(CategoryCommands, SetCategories_NothingTicked_EmptiesTheLineOfAReserveBook)
{
    byWindow.start();
    PressF8On(byWindow, kOtherBooks, 1, 0);  // Gamma, in reserve
    tickAndSave({});

    // A single "|" is the empty set of categories, the counterpart of tickAndSave({}): the line
    // stays and only loses its names. The contour is given by its index here, 2 for «Другие
    // книги», and the book is found although it is in reserve.
    const CliResult result = cli("set-categories", {"2", "Gamma", "|"}).run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Gamma: Categories = \n");
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

// The message is kept without the command prefix and the line break, which the test adds.
struct RefusalRow {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one of CategoryCommands.
class SetCategoriesRefusals : public CategoryCommands,
                              public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(SetCategoriesRefusals, ExitWithOneAndLeaveTheTreeAsItWas)
{
    const auto before = cliTree.snapshot();
    const CliResult result = cli("set-categories", GetParam().arguments).run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vmu: set-categories: " + GetParam().message + "\n");
    EXPECT_EQ(cliTree.snapshot(), before);
}

// One unknown name refuses the whole set: |A|Z| does not save A either. Names of categories are
// compared with their case, so |a| does not find A.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetCategoriesRefusals,
    ::testing::Values(
        RefusalRow{
            "UnknownCategory", {"2", "Alpha", "|A|Z|"}, "в categories.lst нет категории «Z»"},
        RefusalRow{
            "CategoryCaseCounts", {"2", "Alpha", "|a|"}, "в categories.lst нет категории «a»"},
        RefusalRow{"MissingBook", {"2", "Omega", "|A|"}, "в контуре «Другие книги» нет «Omega»"},
        RefusalRow{"Commentaries",
                   {"Комментарии", "Comm", "|A|"},
                   "в контуре «Комментарии» категории «Comm» не правятся"},
        RefusalRow{"Dictionaries",
                   {"0", "d.idx", "|A|"},
                   "в контуре «Словари» категории «d.idx» не правятся"},
        RefusalRow{"HelpEntry", {"? Справка", "Alpha", "|A|"}, "у справки нет списков модулей"}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST_F(CategoryCommands, SetCategories_ListOfOneLineWithoutBreak_IsRefusedAsTheWindowBeeps)
{
    // The name A is in the list, but no line break follows it, and that alone makes the command
    // refuse a category it accepts in other tests.
    cliTree.text("categories.lst", "A");
    const auto before = cliTree.snapshot();
    const CliResult result = cli("set-categories", {"2", "Alpha", "|A|"}).run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(cliTree.snapshot(), before);
}

TEST_F(CategoryCommands, SetCategories_FailedWrite_ReportsTheWindowsWarningAndKeepsTheFile)
{
    const auto before = cliTree.snapshot();
    FaultyFileSystem fs;
    // Only renames on a path with Alpha in it fail. Other files can still be written, which is why
    // the repair of Old may go through while Alpha keeps its text.
    fs.failPathsContaining(Op::Rename, "Alpha");
    const CliResult result = cli("set-categories", {"2", "Alpha", "|B|"}).run(&fs);
    EXPECT_EQ(result.status, 1);
    // With position 0, rfind can match only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(
        result.err.rfind("vmu: set-categories: Не удалось записать категории модуля в файл: ", 0),
        0u)
        << result.err;
    // The first line break is also the last character, so the message is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    // Only the obsolete line that the listing repaired on the way differs.
    auto after = cliTree.snapshot();
    EXPECT_EQ(after.at("Alpha/velmora.ini"), before.at("Alpha/velmora.ini"));
    // A failed rename must not leave the temporary file of the write behind.
    EXPECT_TRUE(cliTree.temporaryFiles().empty());
}

TEST_F(CategoryCommands, SetLanguage_AnswersTheBoxAsTheWindow)
{
    byWindow.start();
    // The answer is queued before the key is pressed, because F8 on a Bible asks for the language
    // at once.
    byWindow.dialogs.inputAnswers.push_back("Церковнославянский");
    PressF8On(byWindow, kBibles, 1, 0);  // Kjv, in reserve

    const CliResult result = cli("set-language", {"Kjv", "Церковнославянский"}).run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Kjv: // Language = Церковнославянский\n");
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

TEST_F(CategoryCommands, SetLanguage_EmptyText_EmptiesTheLine)
{
    byWindow.start();
    byWindow.dialogs.inputAnswers.push_back("");
    PressF8On(byWindow, kBibles, 0, 0);  // Rst

    // An empty argument is a value and not a missing one, so the command succeeds and empties the
    // line.
    EXPECT_EQ(cli("set-language", {"Rst", ""}).run().status, 0);
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

TEST_F(CategoryCommands, SetLanguage_LineBreakOrMissingBible_IsRefusedAndChangesNothing)
{
    const auto before = cliTree.snapshot();
    const CliResult lineBreak = cli("set-language", {"Rst", "Рус\nский"}).run();
    EXPECT_EQ(lineBreak.status, 1);
    EXPECT_EQ(lineBreak.err,
              "vmu: set-language: Язык модуля не может содержать перевод строки. Описание модуля "
              "не изменено.\n");
    // Alpha exists, but as a book. set-language takes no contour and looks among the Bibles only,
    // so the name counts as missing.
    const CliResult missing = cli("set-language", {"Alpha", "Русский"}).run();
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vmu: set-language: в контуре «Библии» нет «Alpha»\n");
    EXPECT_EQ(cliTree.snapshot(), before);
}

TEST_F(CategoryCommands, ACutList_IsANoticeOfEveryCommandAndRefusesOnlyCategoryChanges)
{
    std::string list;
    // Writes 10001 names, one more than are shown. The first is A, so |A| below names a category
    // that is shown, and only the length of the list can be the reason for its refusal.
    for (int i = 0; i < 10001; ++i) {
        list += (i == 0 ? std::string("A") : "N" + std::to_string(i)) + "\r\n";
    }
    cliTree.text("categories.lst", list);
    const auto before = cliTree.snapshot();
    const std::string notice =
        "Названий категорий в файле categories.lst: 10 001. Показаны только первые 10 000. "
        "Файл не изменён. Пока список так длинен, категории в программе не изменяются: "
        "сократите его в текстовом редакторе.";

    const CliResult listed = cli("list", {"Другие книги"}).run();
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("Alpha\n"), std::string::npos);
    EXPECT_EQ(listed.err, "vmu: list: " + notice + "\n");

    const CliResult names = cli("categories", {}).run();
    EXPECT_EQ(names.status, 0);
    EXPECT_EQ(std::count(names.out.begin(), names.out.end(), '\n'), 10000);
    EXPECT_EQ(names.err, "vmu: categories: " + notice + "\n");

    // Rehearsed, so the library is opened twice: still one notice, then the refusal.
    const CliResult set = cli("set-categories", {"Другие книги", "Alpha", "|A|"}).run();
    EXPECT_EQ(set.status, 1);
    EXPECT_EQ(set.err,
              "vmu: set-categories: " + notice +
                  "\nvmu: set-categories: Список категорий слишком длинный: названий в файле "
                  "categories.lst 10 001, показаны только первые 10 000. Изменить список или "
                  "категории модуля здесь нельзя, не потеряв остальные названия. Сократите "
                  "файл categories.lst в текстовом редакторе.\n");

    // A language goes into the module's own descriptor and not into the category list, so the cut
    // list does not stand in its way.
    const CliResult language = cli("set-language", {"Rst", "English"}).run();
    EXPECT_EQ(language.status, 0) << language.err;
    // Only the language and the listing's repair of the obsolete line are written.
    auto expected = before;
    // The two files that may change are taken over from the disk, after proof that they did
    // change, so that the last comparison speaks for the rest of the tree.
    for (const char* changed : {"Rst/velmora.ini", "Old/velmora.ini"}) {
        expected[changed] = cliTree.read(changed);
        EXPECT_NE(expected[changed], before.at(changed)) << changed;
    }
    // The snapshot dates from before the first command, so this also shows that list, categories
    // and the refused set-categories left no other change behind.
    EXPECT_EQ(cliTree.snapshot(), expected);
}

}  // namespace
}  // namespace vmu::test
