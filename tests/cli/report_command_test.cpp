#include <gtest/gtest.h>

#include "categories/category_library.h"
#include "cli_runner.h"

namespace vmu::test {
namespace {

/// The same library twice: one reported by the window, one by the command line.
class ReportCommand : public ::testing::Test {
protected:
    ReportCommand()
    {
        BuildLibrary(byWindow);
        byWindow.tree.text("Dictionaries/d.htm", "<p>Словарь</p>");
        CopyTree(byWindow.tree, cliTree);
    }
    /// F2 in the window from a contour with an answer; whether it wrote and opened the page.
    bool pressF2(int contour, IDialogs::Answer answer)
    {
        if (contour != byWindow.window().Contour()) {
            byWindow.input().chooseContour(contour);
        }
        byWindow.dialogs.questionAnswers.push_back(answer);
        byWindow.input().press(keys::F2);
        return !byWindow.shell.opened.empty();
    }

    TestWindow byWindow;
    TempTree cliTree;
};

TEST_F(ReportCommand, AllContoursInTheBookForm_WritesThePageAsF2)
{
    frmMain& w = byWindow.start();
    if (!pressF2(w.Combo1.last(), IDialogs::Answer::Yes)) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    const CliResult result = Cli(cliTree.root(), "report").form("book").run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, cliTree.path("index.html") + "\n");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
    EXPECT_EQ(Cli(cliTree.root(), "report", {"all"}).form("book").run().status, 0);
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

TEST_F(ReportCommand, OneContourInTheArchiveForm_WritesThePageAsF2)
{
    byWindow.start();
    if (!pressF2(kBibles, IDialogs::Answer::No)) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    const CliResult result = Cli(cliTree.root(), "report", {"Библии"}).form("archive").run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, cliTree.path("index.htm") + "\n");
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
}

TEST_F(ReportCommand, Output_GetsThePageAndTheRootsOwnPageStaysAsItWas)
{
    frmMain& w = byWindow.start();
    if (!pressF2(w.Combo1.last(), IDialogs::Answer::Yes)) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    cliTree.file("index.html", "the older page");
    cliTree.dir("out");
    const auto before = cliTree.snapshot();
    const CliResult result =
        Cli(cliTree.root(), "report").form("book").output(cliTree.path("out/toc.html")).run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, cliTree.path("out/toc.html") + "\n");
    auto expected = before;
    expected["out/toc.html"] = byWindow.tree.read("index.html");
    EXPECT_EQ(cliTree.snapshot(), expected);
}

TEST_F(ReportCommand, OutputIntoAMissingFolder_IsRefusedAndWritesNothing)
{
    const auto before = cliTree.snapshot();
    const std::string file = cliTree.path("nowhere/toc.html");
    const CliResult result = Cli(cliTree.root(), "report", {"1"}).form("book").output(file).run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    EXPECT_EQ(cliTree.snapshot(), before);
}

TEST_F(ReportCommand, MissingContour_IsRefused)
{
    const CliResult result = Cli(cliTree.root(), "report", {"Апокрифы"}).form("book").run();
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(cliTree.exists("index.html"));
}

}  // namespace
}  // namespace vmu::test
