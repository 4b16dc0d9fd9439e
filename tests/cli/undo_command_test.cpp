/*
 * Runs `undo` and `redo` over changes made by earlier commands and by the window, all on one tree.
 * Snapshots before and after the changes show that undoing restores the files exactly and redoing
 * brings the changes back.
 */
#include <gtest/gtest.h>

#include "categories/category_library.h"
#include "cli_runner.h"

namespace vmu::test {
namespace {

/// Changes made from the command line and from the window, undone from the command line.
class UndoCommand : public ::testing::Test {
protected:
    UndoCommand() { BuildLibrary(t); }
    // Each call makes a new Cli, so the history of changes has to outlive the run that made them.
    CliResult run(const std::string& command, std::vector<std::string> arguments = {}) const
    {
        return Cli(t.tree.root(), command, std::move(arguments)).run();
    }

    TestWindow t;
};

TEST_F(UndoCommand, UndoesAndRedoesTheCommandsChanges)
{
    const auto before = t.tree.snapshot();
    ASSERT_EQ(run("move", {"Библии", "Rst"}).status, 0);
    ASSERT_EQ(run("set-categories", {"Другие книги", "Alpha", "|C|"}).status, 0);
    ASSERT_EQ(run("set-language", {"Kjv", "English"}).status, 0);
    const auto after = t.tree.snapshot();

    // Undo goes backwards, so the language, changed last, comes first and the move last.
    const CliResult language = run("undo");
    EXPECT_EQ(language.status, 0);
    EXPECT_EQ(language.out, "Отменено: язык «Kjv»\n");
    EXPECT_EQ(run("undo").out, "Отменено: категории «Alpha»\n");
    EXPECT_EQ(run("undo").out, "Отменено: перенос «Rst» в резерв\n");
    EXPECT_EQ(t.tree.snapshot(), before);

    const CliResult nothing = run("undo");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.out, "");
    EXPECT_EQ(nothing.err, "vmu: undo: Отменять нечего\n");

    // Three redos match the three undos; a fourth has nothing left to repeat.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run("redo").status, 0);
    }
    EXPECT_EQ(t.tree.snapshot(), after);
    EXPECT_EQ(run("redo").err, "vmu: redo: Повторять нечего\n");
}

TEST_F(UndoCommand, UndoesTheWindowsChangeAndRefusesOverAnOutsideEdit)
{
    t.start();
    t.dialogs.inputAnswers.push_back("Церковнославянский");
    PressF8On(t, kBibles);
    ASSERT_TRUE(t.dialogs.warnings.empty());
    // The edit comes after the window's change, so undoing would overwrite it. The refusal must
    // leave the edited file in place.
    t.tree.text("Rst/velmora.ini", "Чужая правка\r\n");
    const auto outside = t.tree.snapshot();

    const CliResult refused = run("undo");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "vmu: undo: Отменить нельзя: файл " + t.tree.path("Rst/velmora.ini") +
                               " изменён после этого действия другой программой. Ничего не "
                               "изменено.\n");
    EXPECT_EQ(t.tree.snapshot(), outside);
}

TEST_F(UndoCommand, TakesNoArguments)
{
    // Status 2 marks a wrong command line, unlike the 1 for nothing to undo.
    EXPECT_EQ(run("undo", {"1"}).status, 2);
    EXPECT_EQ(run("redo", {"1"}).status, 2);
}

}  // namespace
}  // namespace vmu::test
