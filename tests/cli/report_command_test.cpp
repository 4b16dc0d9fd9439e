/*
 * Checks the `report` command against F2 in the window, working on two copies of one small
 * library. The window writes its page into its own tree, the command runs on the other, and the
 * tests compare whole-tree snapshots or the page's text. A test that needs F2's page presses F2
 * first and skips itself when no page was opened. The last group, left out on Windows, points
 * --output at links, pipes, devices and folders, and checks that what stood at the path keeps its
 * kind.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <thread>
#endif

#include "categories/category_library.h"
#include "cli_runner.h"

namespace vmu::test {
namespace {

/// The same library twice: one reported by the window, one by the command line.
class ReportCommand : public ::testing::Test {
protected:
    // The dictionary page is added before the copy so that both trees have it. The copy is taken
    // before any window starts, so equal snapshots later cover whatever the start itself writes.
    ReportCommand()
    {
        BuildLibrary(byWindow);
        byWindow.tree.text("Dictionaries/d.htm", "<p>Словарь</p>");
        CopyTree(byWindow.tree, cliTree);
    }
    /// F2 in the window from a contour with an answer; whether it wrote and opened the page.
    bool pressF2(int contour, IDialogs::Answer answer)
    {
        // A contour that is already current is not chosen again, which leaves the window as its
        // start left it.
        if (contour != byWindow.window().Contour()) {
            byWindow.input().chooseContour(contour);
        }
        // The answer is queued before the key press because the question comes up while F2 is
        // being handled.
        byWindow.dialogs.questionAnswers.push_back(answer);
        byWindow.input().press(keys::F2);
        // The list of opened pages is not cleared here, so the result speaks for this press only
        // if nothing was opened earlier in the test.
        return !byWindow.shell.opened.empty();
    }

    TestWindow byWindow;
    TempTree cliTree;
};

TEST_F(ReportCommand, AllContoursInTheBookForm_WritesThePageAsF2)
{
    frmMain& w = byWindow.start();
    // Yes stands for the book form, whose page is index.html. The archive form below takes No and
    // writes index.htm.
    if (!pressF2(w.Combo1.last(), IDialogs::Answer::Yes)) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    const CliResult result = Cli(cliTree.root(), "report").form("book").run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, cliTree.path("index.html") + "\n");
    EXPECT_EQ(result.err, "");
    // Comparing whole trees catches a stray or changed file as well as a wrong page.
    EXPECT_EQ(cliTree.snapshot(), byWindow.tree.snapshot());
    // Naming "all" has to mean the same as naming no contour. This run meets the page of the first
    // one and must leave identical contents.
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
    // The older page goes into the command's tree only, and before the snapshot, so the snapshot
    // holds it as something that must survive.
    cliTree.file("index.html", "the older page");
    cliTree.dir("out");
    const auto before = cliTree.snapshot();
    const CliResult result =
        Cli(cliTree.root(), "report").form("book").output(cliTree.path("out/toc.html")).run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, cliTree.path("out/toc.html") + "\n");
    // The expected tree is the earlier one plus a single entry, so a change to the root's own
    // index.html fails the comparison too.
    auto expected = before;
    expected["out/toc.html"] = byWindow.tree.read("index.html");
    EXPECT_EQ(cliTree.snapshot(), expected);
}

TEST_F(ReportCommand, OutputDash_WritesThePageToStandardOutputAndNoFile)
{
    frmMain& w = byWindow.start();
    if (!pressF2(w.Combo1.last(), IDialogs::Answer::Yes)) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    const auto before = cliTree.snapshot();
    const CliResult result = Cli(cliTree.root(), "report").form("book").output("-").run();
    EXPECT_EQ(result.status, 0) << result.err;
    // Standard output holds the page alone: the line with the path, printed when a file is
    // written, would break this equality.
    EXPECT_EQ(result.out, byWindow.tree.read("index.html"));
    EXPECT_EQ(cliTree.snapshot(), before);
}

TEST_F(ReportCommand, OutputIntoAMissingFolder_IsRefusedAndWritesNothing)
{
    const auto before = cliTree.snapshot();
    // The folder is not created beforehand, and the unchanged snapshot below shows that the
    // command does not create it either.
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

#ifndef _WIN32

/// The kind of file a path names, its links not followed.
mode_t KindOf(const std::string& path)
{
    // lstat describes the link itself where stat would describe its target. A path that cannot be
    // examined gives 0, which equals none of the kinds the tests expect.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

/// --output naming what is not a regular file.
class ReportOutput : public ReportCommand {
protected:
    /// The page F2 writes from the help entry in the book form; empty when this build writes
    /// none.
    std::string page()
    {
        // The window is started here, so a test that calls page() does not start it as well.
        frmMain& w = byWindow.start();
        return pressF2(w.Combo1.last(), IDialogs::Answer::Yes) ? byWindow.tree.read("index.html")
                                                               : std::string{};
    }
    CliResult report(const std::string& output) const
    {
        return Cli(cliTree.root(), "report").form("book").output(output).run();
    }
    // The message carries the path as it was given, so for a link it names the link and not the
    // target.
    std::string notWritten(const std::string& output) const
    {
        return "vmu: report: не удалось записать файл, он не изменён: " + output + "\n";
    }
};

TEST_F(ReportOutput, ASymbolicLink_StaysAndItsFinalTargetIsReplaced)
{
    const std::string expected = page();
    if (expected.empty()) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    struct LinkRow {
        const char* link;
        std::string target;
        const char* file;
    };
    cliTree.dir("out");
    // The order of the rows matters: "chain" points at "relative", made one row earlier. It leads
    // from out/chain to out/relative and on to ../pages/toc.html, which counted from "out" is
    // pages/toc.html.
    const LinkRow rows[] = {
        {"out/absolute", cliTree.path("pages/toc.html"), "pages/toc.html"},
        // Relative targets count from the link's folder, also along a chain of links.
        {"out/relative", "../pages/toc.html", "pages/toc.html"},
        {"out/chain", "relative", "pages/toc.html"},
        {"out/dangling", "../pages/new.html", "pages/new.html"},
    };
    for (const LinkRow& row : rows) {
        SCOPED_TRACE(row.link);
        // The old text is put back for each row, otherwise the page left by the row before would
        // pass for a fresh one. It also makes the folder "pages" exist for the dangling link,
        // whose target file is still missing.
        cliTree.file("pages/toc.html", "the older page");
        ASSERT_EQ(::symlink(row.target.c_str(), cliTree.path(row.link).c_str()), 0);
        const CliResult result = report(cliTree.path(row.link));
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, cliTree.path(row.link) + "\n");
        EXPECT_EQ(KindOf(cliTree.path(row.link)), S_IFLNK);
        // The link's text is compared unresolved, so a relative link rewritten as an absolute one
        // would fail.
        EXPECT_EQ(std::filesystem::read_symlink(cliTree.path(row.link)).string(), row.target);
        EXPECT_EQ(KindOf(cliTree.path(row.file)), S_IFREG);
        EXPECT_EQ(cliTree.read(row.file), expected);
    }
    EXPECT_EQ(cliTree.temporaryFiles(), std::vector<std::string>{});
}

TEST_F(ReportOutput, AFifoWithAReader_GetsThePageAndStaysAFifo)
{
    const std::string expected = page();
    if (expected.empty()) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    const std::string fifo = cliTree.path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader, and a writer of the test's own that keeps the reader from seeing the end
    // before the command has written.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // A reader exists by now, so this blocking open returns at once.
    const int keeper = ::open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(keeper, 0);
    // Reads must block again: with no data yet a non-blocking read fails with EAGAIN, and the loop
    // below would take that for the end.
    ASSERT_EQ(::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
    std::string received;
    // The thread drains the pipe while the command writes, since a page larger than the pipe's
    // buffer would otherwise block the writer. From here to the join the checks are EXPECT,
    // because returning early with a joinable thread would terminate the program.
    std::thread reading([&] {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(reader, buffer, sizeof buffer);
            if (got > 0) {
                received.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                return;
            }
        }
    });

    const CliResult result = report(fifo);
    ::close(keeper);
    // The read gives 0 only once every writer has closed, so the keeper is closed before this
    // wait.
    reading.join();
    ::close(reader);

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, fifo + "\n");
    EXPECT_EQ(received, expected);
    EXPECT_EQ(KindOf(fifo), S_IFIFO);
}

TEST_F(ReportOutput, DevNull_TakesThePageAndStaysACharacterDevice)
{
    if (page().empty()) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    // Run as root, a rename over /dev/null would have made it a regular file.
    const CliResult result = report("/dev/null");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "/dev/null\n");
    EXPECT_EQ(KindOf("/dev/null"), S_IFCHR);
}

TEST_F(ReportOutput, AFifoNoOneReadsOrAFolder_IsRefusedAtOnceAndStaysAsItWas)
{
    if (page().empty()) {
        GTEST_SKIP() << "F2 writes no page in this build";
    }
    // A plain open for writing would hang on a pipe without a reader, so this row also shows that
    // the command does not wait for one.
    ASSERT_EQ(::mkfifo(cliTree.path("pipe").c_str(), 0600), 0);
    cliTree.dir("folder");
    ASSERT_EQ(::symlink("folder", cliTree.path("to-folder").c_str()), 0);
    const auto before = cliTree.snapshot();
    // KindOf does not follow links, so "to-folder" is expected to be a link although it leads to a
    // folder.
    const struct {
        const char* output;
        mode_t kind;
    } rows[] = {{"pipe", S_IFIFO}, {"folder", S_IFDIR}, {"to-folder", S_IFLNK}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.output);
        const std::string output = cliTree.path(row.output);
        const CliResult result = report(output);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, notWritten(output));
        EXPECT_EQ(KindOf(output), row.kind);
    }
    EXPECT_EQ(cliTree.snapshot(), before);
    EXPECT_EQ(cliTree.temporaryFiles(), std::vector<std::string>{});
}

#endif

}  // namespace
}  // namespace vmu::test
