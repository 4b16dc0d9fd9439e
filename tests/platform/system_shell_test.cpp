/*
 * Tests how programs are started: first the quoting that builds a Windows command line, then
 * SystemShell itself with a small host program. The host writes its arguments to host-started.txt
 * in its working folder, and the tests wait for that file, since startProgram returns without
 * waiting for the program to end. Failed starts are checked for their kind and reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/path_join.h"
#include "platform/program_folder.h"
#include "platform/system_shell.h"
#include "support/temp_tree.h"
#include "support/wait_for_file.h"

#ifndef _WIN32
#include <sys/wait.h>

#include <cerrno>
#endif

namespace vmu::test {
namespace {

TEST(QuoteWindowsArgument, GivesBackTheExactTextWhenTheCommandLineIsSplit)
{
    const std::pair<std::string, std::string> rows[] = {
        {"abc", R"("abc")"},     {"two words", R"("two words")"}, {"", R"("")"},
        {R"(a"b)", R"("a\"b")"}, {R"(C:\dir\)", R"("C:\dir\\")"}, {R"(a\\"b)", R"("a\\\\\"b")"},
        {R"(a\b)", R"("a\b")"},  {"Велмора", "\"Велмора\""},
    };
    for (const auto& [argument, quoted] : rows) {
        EXPECT_EQ(QuoteWindowsArgument(argument), quoted) << argument;
    }
}

TEST(WindowsCommandLine, EnclosesTheProgramAndQuotesEachArgument)
{
    EXPECT_EQ(WindowsCommandLine(R"(C:\Program Files\Velmora\Velmora.exe)", {}),
              R"("C:\Program Files\Velmora\Velmora.exe")");
    EXPECT_EQ(WindowsCommandLine("notepad.exe", {R"(C:\a b\velmora.ini)", "x\"y"}),
              R"("notepad.exe" "C:\a b\velmora.ini" "x\"y")");
}

// The stand-in host is built beside the tests. On Windows it is found from the tests' own
// folder, since the build (under wine) knows it only by its path on the build machine.
std::string FakeHost()
{
#ifdef _WIN32
    return JoinPath(ProgramFolder(), "fake_host.exe");
#else
    return VMU_FAKE_HOST;
#endif
}

TEST(SystemShell, StartsTheProgramInTheWorkingFolderWithExactlyItsArguments)
{
    TempTree tree;
    tree.dir("work");
    SystemShell shell;

    // The third argument would be expanded and split if a command shell saw it; it must arrive as
    // plain text. The empty fourth one must not be dropped, hence the count of 4 and the blank
    // last line.
    ASSERT_TRUE(shell.startProgram(FakeHost(), {"one", "two words", "$HOME; rm -rf x", ""},
                                   tree.path("work"), IShell::WindowStyle::Normal));

    ASSERT_TRUE(WaitForFile(tree.path("work/host-started.txt")));
    EXPECT_EQ(tree.read("work/host-started.txt"),
              "arguments: 4\none\ntwo words\n$HOME; rm -rf x\n\n");
}

TEST(SystemShell, DoesNotWaitForTheProgramAndLeavesNoChildBehind)
{
    TempTree tree;
    SystemShell shell;
    // The host holds back its report until this file exists, which lets the test look at the
    // moment in between.
    const std::string release = tree.path("release");

    ASSERT_TRUE(shell.startProgram(FakeHost(), {"--wait-for", release}, tree.root(),
                                   IShell::WindowStyle::Normal));

    // The program is still waiting for its release, and we are back already.
    EXPECT_FALSE(tree.exists("host-started.txt"));
    tree.file("release", "");
    ASSERT_TRUE(WaitForFile(tree.path("host-started.txt")));
#ifndef _WIN32
    // The program was handed over to init: we have no child of our own to reap.
    errno = 0;
    // With no children at all, waitpid returns -1 and sets ECHILD. A result of 0 would mean a
    // child still running, and a positive one a child left unreaped.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
#endif
}

TEST(SystemShell, ReportsAProgramThatCannotBeStartedWithTheReason)
{
    TempTree tree;
    tree.file("not-a-program", "just text");
    tree.file("text-to-run", "just text");
    // With the execute right given, the start gets past the permission check and fails on the
    // content instead, unlike "not-a-program".
    std::filesystem::permissions(tree.path("text-to-run"), std::filesystem::perms::owner_all);
    tree.dir("folder");
    SystemShell shell;
    using Failure = ShellResult::Failure;
    // Each row pairs a program and working folder with the expected failure. Only a program that
    // does not exist counts as ProgramNotFound; a missing working folder is Other, even though the
    // program itself is fine.
    const struct {
        std::string program;
        std::string folder;
        Failure failure;
        std::string reason;
    } rows[] = {
        {tree.path("missing"), tree.root(), Failure::ProgramNotFound, "нет такого файла"},
        {tree.path("not-a-program"), tree.root(), Failure::Other, "нет прав на запуск"},
        {tree.path("text-to-run"), tree.root(), Failure::Other,
         "файл не является программой для этой системы"},
        {tree.path("folder"), tree.root(), Failure::Other, "это папка, а не программа"},
        {"no-such-program-anywhere-on-the-path", tree.root(), Failure::ProgramNotFound,
         "программа no-such-program-anywhere-on-the-path не найдена ни в одной папке PATH"},
        {FakeHost(), tree.path("no-such-folder"), Failure::Other,
         "нет рабочей папки " + tree.path("no-such-folder")},
    };
    for (const auto& row : rows) {
        const ShellResult result =
            shell.startProgram(row.program, {}, row.folder, IShell::WindowStyle::Normal);
        EXPECT_FALSE(result) << row.program;
#ifndef _WIN32
        // Windows gives reasons of its own, in the language of the system.
        EXPECT_EQ(result.failure, row.failure) << row.program;
        EXPECT_EQ(result.reason, row.reason) << row.program;
#endif
    }
}

}  // namespace
}  // namespace vmu::test
