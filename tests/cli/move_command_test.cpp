/*
 * Holds the command line's move against the F6 key: one library is laid out twice, the window
 * works one copy, the command the other, and the two snapshots must then agree. Where F6 moves
 * nothing, those tests skip, since there is no result to compare with. The remaining tests look at
 * the command alone: its refusals must leave the tree untouched, its errors must fit on one line,
 * and several names in one call are checked together before they are moved one by one.
 */
#include <gtest/gtest.h>

#include "categories/category_library.h"
#include "cli_runner.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

/// The same library twice: one worked by the window, one by the command line.
class MoveCommand : public ::testing::Test {
protected:
    MoveCommand()
    {
        BuildLibrary(byWindow);
        // The two calls put the same name in both lists of the dictionaries, which leaves a move
        // without a direction ambiguous.
        byWindow.dictionary("both.idx", "Оба", 1, true);
        byWindow.dictionary("both.idx", "Оба", 2, false);
        // An obsolete category line, which a listing repairs: a refused move must not.
        byWindow.module("Old",
                        "BibleName = Old\r\nBible = N\r\nCathegories = :A:\r\nBookQty = 1\r\n");
        // Copied last, so that both trees start with the added dictionaries and the module as
        // well.
        CopyTree(byWindow.tree, cliTree);
    }
    Cli move(std::vector<std::string> arguments) const
    {
        // Returned without being run, so a test can still add a direction with to() or pass a file
        // system to run().
        return Cli(cliTree.root(), "move", std::move(arguments));
    }
    /// F6 on an entry of a contour in the window; whether the entry moved.
    bool pressF6(int contour, int list, const std::string& name)
    {
        frmMain& w = byWindow.window();
        byWindow.input().chooseContour(contour);
        const int index = w.List1[list].find(name);
        EXPECT_GE(index, 0) << name;
        byWindow.input().clickListEntry(list, index);
        byWindow.input().press(keys::F6);
        // Lists are numbered 0 for installed and 1 for reserve, so 1 - list is the opposite one.
        // The entry counts as moved only if it is selected there and that pane has become the
        // current one.
        return w.List1[1 - list].selectedText() == name && w.Pane == 1 - list;
    }

    TestWindow byWindow;
    TempTree cliTree;
};

TEST_F(MoveCommand, ModuleThereAndBack_MovesAsF6)
{
    byWindow.start();
    if (!pressF6(kBibles, 0, "Rst")) {
        GTEST_SKIP() << "F6 moves nothing in this build";
    }
    // No direction is given: it follows from the list that holds the item. The contour is named by
    // its text here and by its number on the way back.
    const CliResult there = move({"Библии", "Rst"}).run();
    EXPECT_EQ(there.status, 0);
    EXPECT_EQ(there.out, "В резерв: Rst\n");
    EXPECT_EQ(there.err, "");
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());

    ASSERT_TRUE(pressF6(kBibles, 1, "Rst"));
    const CliResult back = move({"1", "Rst"}).to("installed").run();
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.out, "В установленные: Rst\n");
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

TEST_F(MoveCommand, DictionaryAndCategoryBook_MoveAsF6)
{
    // The window makes both of its moves first and the commands repeat them in the same order, so
    // a single comparison at the end covers the two.
    byWindow.start();
    if (!pressF6(0, 0, "d.idx")) {
        GTEST_SKIP() << "F6 moves nothing in this build";
    }
    ASSERT_TRUE(pressF6(3, 0, "Alpha"));  // the category A
    EXPECT_EQ(move({"Словари", "d.idx"}).to("reserve").run().status, 0);
    EXPECT_EQ(move({"A", "Alpha"}).run().status, 0);
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

TEST_F(MoveCommand, NameInBothLists_TakesTheOneThatToNames)
{
    // The refusal is checked before the window starts, while both trees are still in their initial
    // state.
    const auto before = cliTree.snapshot();
    const CliResult ambiguous = move({"0", "both.idx"}).run();
    EXPECT_EQ(ambiguous.status, 1);
    EXPECT_EQ(ambiguous.err,
              "vmu: move: «both.idx» есть и в установленных, и в резерве; укажите, куда "
              "переносить: --to\n");
    EXPECT_EQ(cliTree.snapshot(), before);

    byWindow.start();
    if (!pressF6(0, 1, "both.idx")) {
        GTEST_SKIP() << "F6 moves nothing in this build";
    }
    // Naming the destination settles the ambiguity: "installed" can only mean the reserve entry,
    // the one F6 was pressed on in list 1.
    EXPECT_EQ(move({"0", "both.idx"}).to("installed").run().status, 0);
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

// One refused call. A null to means that no direction is passed, and message leaves out the "vmu:
// move: " prefix and the newline, which the test adds.
struct RefusalRow {
    const char* name;
    std::vector<std::string> arguments;
    const char* to;
    std::string message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// RefusalRow; without it a failure would print the parameter as raw bytes.
void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

// The fixture already derives from Test, so only the parameter interface is mixed in.
class MoveRefusals : public MoveCommand, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(MoveRefusals, ExitWithOneAndLeaveTheTreeByteForByte)
{
    const RefusalRow& row = GetParam();
    const auto before = cliTree.snapshot();
    Cli cli = move(row.arguments);
    if (row.to != nullptr) {
        cli.to(row.to);
    }
    const CliResult result = cli.run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vmu: move: " + row.message + "\n");
    EXPECT_EQ(cliTree.snapshot(), before);
}

// Alpha is installed and Gamma is in reserve, so the first two rows ask for the list the item is
// already in. The row names become test names, which GoogleTest requires to be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRefusals,
    ::testing::Values(
        RefusalRow{
            "InstalledToInstalled", {"A", "Alpha"}, "installed", "«Alpha» уже в установленных"},
        RefusalRow{
            "ReserveToReserve", {"Другие книги", "Gamma"}, "reserve", "«Gamma» уже в резерве"},
        RefusalRow{"MissingItem",
                   {"Другие книги", "Omega"},
                   nullptr,
                   "в контуре «Другие книги» нет «Omega»"},
        RefusalRow{"ItemOfAnotherContour",
                   {"Библии", "Alpha"},
                   "reserve",
                   "в контуре «Библии» нет «Alpha»"},
        RefusalRow{"MissingContour",
                   {"Апокрифы", "Alpha"},
                   nullptr,
                   "нет контура «Апокрифы» (контур называют его текстом в списке контуров или "
                   "номером от 0)"},
        RefusalRow{"HelpEntry", {"? Справка", "Alpha"}, nullptr, "у справки нет списков модулей"}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST_F(MoveCommand, FailedCopy_ReportsTheWindowsWarningAndChangesNothing)
{
    // Rename and copy both fail for these paths, so neither can stand in for the other.
    byWindow.fs.failPathsContaining(Op::Copy, "Rst");
    byWindow.fs.failPathsContaining(Op::Rename, "Rst");
    byWindow.start();
    // The result is ignored because the warning, not the move, decides whether there is anything
    // to compare.
    pressF6(kBibles, 0, "Rst");
    if (byWindow.dialogs.warnings.empty()) {
        GTEST_SKIP() << "F6 reports no failed copy in this build";
    }
    const auto before = cliTree.snapshot();
    FaultyFileSystem fs;
    fs.failPathsContaining(Op::Copy, "Rst");
    fs.failPathsContaining(Op::Rename, "Rst");
    const CliResult result = move({"1", "Rst"}).run(&fs);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("vmu: move: ", 0), 0u);
    // The first newline is also the last character, so the message is exactly one line.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    // The move changed nothing; only the obsolete category line that listing the contour
    // repairs, as the window's listing does, is written.
    auto after = cliTree.snapshot();
    // The difference is required, and then the old bytes are put back in the copy so that every
    // other path can be compared at once.
    EXPECT_NE(after.at("Old/velmora.ini"), before.at("Old/velmora.ini"));
    after["Old/velmora.ini"] = before.at("Old/velmora.ini");
    EXPECT_EQ(after, before);
    EXPECT_TRUE(cliTree.temporaryFiles().empty());
}

// ---- Several names ----

TEST_F(MoveCommand, SeveralNames_EachMovesItsWayWithALineEach)
{
    // Alpha is named twice but moves once; handling it twice would send it to the reserve and
    // back. Each name takes its own direction, so Alpha leaves the installed list while Gamma
    // enters it.
    const CliResult result = move({"2", "Alpha", "Gamma", "Alpha"}).run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "В резерв: Alpha\nВ установленные: Gamma\n");
    EXPECT_EQ(result.err, "");
    // An installed module holds "velmora.ini", one in reserve holds "velmora"; the file name alone
    // shows which way each went.
    EXPECT_TRUE(cliTree.exists("Alpha/velmora"));
    EXPECT_TRUE(cliTree.exists("Gamma/velmora.ini"));
    EXPECT_TRUE(cliTree.exists("Beta/velmora.ini"));
}

TEST_F(MoveCommand, SeveralNames_AnUnknownOneRefusesTheWholeCommand)
{
    const auto before = cliTree.snapshot();
    // The unknown name stands after a valid one, so the unchanged tree shows that all names are
    // checked before the first is moved.
    const CliResult result = move({"2", "Alpha", "Nope", "Beta"}).run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Nope"), std::string::npos) << result.err;
    EXPECT_EQ(cliTree.snapshot(), before);
}

TEST_F(MoveCommand, SeveralNames_AFaultInTheMiddleOneMovesTheOthersAndNamesIt)
{
    FaultyFileSystem fs;
    // Faults are tied to the path, so the neighbours on both sides of Beta still move.
    for (Op op : {Op::Rename, Op::Copy, Op::Write}) {
        fs.failPathsContaining(op, "Beta");
    }
    const CliResult result = move({"2", "Alpha", "Beta", "Gamma"}).run(&fs);
    // A partial success still exits with 1, while the output lists just the items that moved.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "В резерв: Alpha\nВ установленные: Gamma\n");
    EXPECT_EQ(result.err.rfind("vmu: move: ", 0), 0U) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_NE(result.err.find("«Beta»"), std::string::npos) << result.err;
    EXPECT_TRUE(cliTree.exists("Alpha/velmora"));
    EXPECT_TRUE(cliTree.exists("Beta/velmora.ini"));
    EXPECT_TRUE(cliTree.exists("Gamma/velmora.ini"));
}

}  // namespace
}  // namespace vmu::test
