// The built vmu program, run as a process on generated libraries.

#include <gtest/gtest.h>

#ifdef VMU_EXECUTABLE

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli_runner.h"
#include "sample_tree.h"
#include "support/headless_environment.h"
#include "support/test_window.h"

namespace vmu::test {
namespace {

/// Runs a program with the arguments (no shell in between), in the given folder or the test's
/// own, with its per-user settings in configHome or an empty folder, and collects its two
/// outputs.
CliResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& folder = {}, const std::string& configHome = {})
{
    // posix_spawn wants writable char pointers, so the arguments are copied here. The pointers
    // taken below stay good only while this vector is not changed.
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // A null pointer ends the list; posix_spawn takes no count.
    argv.push_back(nullptr);

    // The child gets this environment in place of the test's own, so the user's real settings do
    // not decide the outcome.
    std::vector<std::string> env = HeadlessEnvironment(configHome);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input, a program that asks something meets the end of input and cannot
    // wait for a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The write ends become the child's outputs 1 and 2, while the read ends are closed in it
    // because only the test reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    if (!folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    }
    pid_t pid = 0;
    // posix_spawn returns the error number itself, which is why the message below is made from the
    // result and not from errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The test has to give up its write ends, or the pipes would never report their end and the
    // loop below would wait for its timeout.
    close(out[1]);
    close(err[1]);

    CliResult result;
    if (spawned != 0) {
        // ADD_FAILURE records the failure and goes on. An ASSERT could not be used here, since it
        // returns without a value.
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
        close(out[0]);
        close(err[0]);
        return result;
    }
    // Both pipes are watched together: reading one to its end first could leave the child stuck on
    // the other once that one is full.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // The loop ends when both outputs are closed, or when neither has had anything to report for
    // 30 seconds.
    while (open > 0 && poll(fds, 2, 30000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                // A read of 0 is the end of that output, and an error is treated alike. poll skips
                // a negative descriptor, so -1 takes this one out while the other goes on.
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status; it gets -1, which no test expects.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// Runs the built vmu.
CliResult RunVmu(const std::vector<std::string>& arguments, const std::string& folder = {})
{
    return RunProgram(VMU_EXECUTABLE, arguments, folder);
}

// A window and the program share one generated library here, so what the window shows can serve as
// the expected output.
class VmuExecutable : public ::testing::Test {
protected:
    void SetUp() override { WriteSampleLibrary(t.tree); }
    std::vector<std::string> on(std::vector<std::string> arguments) const
    {
        // The root goes in front of the command, so it is still read as an option when a test's
        // own arguments contain "--".
        arguments.insert(arguments.begin(), {"--root", t.tree.root()});
        return arguments;
    }

    TestWindow t;
};

TEST_F(VmuExecutable, ListAndInfo_ShowWhatTheWindowShows)
{
    frmMain& w = t.start();
    // The position in the window's list is also the number the command line takes. The last value,
    // two from the end, is the commentaries.
    for (const int contour : {0, 1, 2, 3, w.Combo1.count() - 2}) {
        t.input().chooseContour(contour);
        const CliResult list = RunVmu(on({"list", std::to_string(contour)}));
        EXPECT_EQ(list.status, 0) << list.err;
        EXPECT_EQ(list.out, PlainListsOf(w));
        EXPECT_EQ(list.err, "");

        // Clicking the first installed entry fills the text box that the `info` output is compared
        // with, so each of these contours needs at least one installed entry.
        t.input().clickListEntry(0, 0);
        const std::string name = w.List1[0].entry(0);
        const CliResult info = RunVmu(on({"info", std::to_string(contour), name, "--json"}));
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_EQ(info.out, "{\"item\": " + Q(name) + ", \"info\": " + Q(w.Text1.text()) + "}\n");
    }
}

TEST_F(VmuExecutable, ListInJson_HasTheShapeOfTheWindowsLists)
{
    frmMain& w = t.start();
    t.input().chooseContour(1);
    // The options stand between and behind the arguments here, and the contour is given by name,
    // to show that neither the place nor the form matters.
    const CliResult list = RunVmu({"list", "--json", "Библии", "--root", t.tree.root()});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "{\"contour\": \"Библии\", \"installed\": " + QList(w.List1[0].entries()) +
                            ", \"reserve\": " + QList(w.List1[1].entries()) + ", \"titles\": " +
                            QList({w.Label1[0].caption, w.Label1[1].caption}) + "}\n");
}

TEST_F(VmuExecutable, Categories_AndTheirJson)
{
    frmMain& w = t.start();
    std::vector<std::string> names;
    std::string plain;
    // The window's check list gives the order as well as the names, and the output must follow it.
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        names.push_back(item.text);
        plain += item.text + "\n";
    }
    EXPECT_EQ(RunVmu(on({"categories"})).out, plain);
    EXPECT_EQ(RunVmu(on({"categories", "--json"})).out, "{\"categories\": " + QList(names) + "}\n");
}

// One command line, without its root, and the exit status it must give.
struct StatusRow {
    const char* name;
    std::vector<std::string> arguments;
    int status;
};

void PrintTo(const StatusRow& row, std::ostream* out)
{
    *out << row.name;
}

// The parameter comes through WithParamInterface because the fixture is a Test already;
// TestWithParam would bring in a second Test base.
class VmuExitStatus : public VmuExecutable, public ::testing::WithParamInterface<StatusRow> {};

TEST_P(VmuExitStatus, IsTheOneForTheCaseWithOneLineOnError)
{
    const auto before = t.tree.snapshot();
    const CliResult result = RunVmu(on(GetParam().arguments));
    EXPECT_EQ(result.status, GetParam().status) << result.err;
    // Success leaves standard error empty and prints something; failure does the reverse, so a
    // script can tell them apart by either stream.
    if (GetParam().status == 0) {
        EXPECT_EQ(result.err, "");
        EXPECT_FALSE(result.out.empty());
    } else {
        EXPECT_EQ(result.out, "");
        // This check has to stop the test: for an empty text the search for a line break and
        // size() - 1 both come to npos, and the last comparison would hold.
        ASSERT_FALSE(result.err.empty());
        // rfind with position 0 tests only the beginning of the text.
        EXPECT_EQ(result.err.rfind("vmu: ", 0), 0u) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    // None of these changes the library, not even the obsolete category lines listings repair.
    EXPECT_EQ(t.tree.snapshot(), before);
}

// Status 1 is for a well-formed command that the library cannot satisfy, such as an absent contour
// or item. Status 2 is for a command line that is wrong in itself: an unknown option, a missing
// argument or value, a value outside the choices, or a query of one letter.
INSTANTIATE_TEST_SUITE_P(
    Cases, VmuExitStatus,
    ::testing::Values(
        StatusRow{"ListOfTheDictionaries", {"list"}, 0},
        StatusRow{"ListOfOtherBooks", {"list", "Другие книги"}, 0},
        StatusRow{"MissingContour", {"list", "Апокрифы"}, 1},
        StatusRow{"MissingItem", {"info", "1", "Нет такого"}, 1},
        StatusRow{"RefusedMoveWithTo", {"move", "Другие книги", "История", "--to", "installed"}, 1},
        StatusRow{"UnknownCategory", {"set-categories", "2", "История", "|Нет такой|"}, 1},
        StatusRow{"UnknownOption", {"list", "--bogus"}, 2},
        StatusRow{"MissingArgument", {"info", "1"}, 2},
        StatusRow{"MissingValue", {"move", "1", "x", "--to"}, 2},
        StatusRow{"BadValue", {"move", "1", "x", "--to", "away"}, 2},
        StatusRow{"JsonOnAChange", {"set-language", "x", "y", "--json"}, 2},
        StatusRow{"ShortQuery", {"search", "a"}, 2}),
    [](const ::testing::TestParamInfo<StatusRow>& info) { return std::string(info.param.name); });

TEST_F(VmuExecutable, SetCategories_ChangesTheDescriptorAsTheWindowWould)
{
    // The categories are given in one order and stored in another: "|Проповеди|История|" becomes
    // "|История|Проповеди|".
    const CliResult result = RunVmu(on({"set-categories", "2", "История", "|Проповеди|История|"}));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "История: Categories = |История|Проповеди|\n");
    // The line ends on both sides pin the whole line, so extra text before or after the value
    // would fail.
    EXPECT_NE(
        t.tree.readText("История/velmora.ini").find("\r\nCategories = |История|Проповеди|\r\n"),
        std::string::npos);
    // Listing the new category shows that the written line is also read back.
    const CliResult listed = RunVmu(on({"list", "Проповеди", "--json"}));
    EXPECT_NE(listed.out.find("\"История\""), std::string::npos) << listed.out;
}

TEST_F(VmuExecutable, HelpAndVersion)
{
    // Help is asked for after a command and without a root, so it must be answered before any
    // library is looked for.
    const CliResult help = RunVmu({"list", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Команды:"), std::string::npos);
    EXPECT_NE(help.out.find("set-categories CONTOUR NAME"), std::string::npos);
    EXPECT_NE(help.out.find("--category <NAME>"), std::string::npos);
    EXPECT_NE(help.out.find("Без неё: папка программы"), std::string::npos);
    const CliResult version = RunVmu({"list", "--version"});
    EXPECT_EQ(version.out, std::string("vmu ") + VMU_VERSION + "\n");
}

TEST_F(VmuExecutable, HelpOfTheWindowNamesEveryCommand)
{
    // `help` and `--help` give different texts. The block of commands is cut from the first, from
    // behind its heading to the next empty line, and must appear unbroken in the second.
    const CliResult commands = RunVmu({"help"});
    const CliResult window = RunVmu({"--help"});
    ASSERT_EQ(window.status, 0);
    const std::string heading = "Команды:\n";
    const std::size_t start = commands.out.find(heading);
    ASSERT_NE(start, std::string::npos);
    const std::size_t first = start + heading.size();
    const std::size_t end = commands.out.find("\n\n", first);
    EXPECT_NE(window.out.find(commands.out.substr(first, end - first)), std::string::npos)
        << window.out;
}

// Without --root: the program's folder when it is a Velmora tree, else the library chosen in
// the window last, else a refusal that says to give --root. Never a question.
class VmuWithoutRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteSampleLibrary(library);
        // The reference listing names its root outright; the tests below must reach the same one
        // by other ways.
        expected = RunVmu({"--root", library.root(), "list", "1"});
        ASSERT_EQ(expected.status, 0) << expected.err;
        // An empty listing would make the later comparisons worthless, since a wrong folder
        // without books could give the same output.
        ASSERT_NE(expected.out, "Установлено: 0\nРезерв: 0\n");
    }
    /// The settings the window keeps the chosen library in.
    void remember(const std::string& folder) const
    {
        config.file("VMU/VMU.conf", "[Common]\nLibrary=" + folder + "\nRecent1=" + folder + "\n");
    }
    /// vmu run from the folder it was built in, which is no Velmora tree.
    CliResult run(const std::vector<std::string>& arguments) const
    {
        // The settings folder is the test's own, so the library remembered there is the one the
        // test wrote, or none.
        return RunProgram(VMU_EXECUTABLE, arguments, {}, config.root());
    }

    TempTree library;
    TempTree config;
    CliResult expected;
};

TEST_F(VmuWithoutRoot, AProgramPlacedInAVelmoraTree_WorksOnThatTree)
{
    // The copy beside Velmora, as on Windows: the program's folder is the tree, whatever
    // was chosen before.
    const std::string program = library.path("vmu");
    // A hard link spares copying the program but fails across file systems. The error is taken as
    // a code, not an exception, so that the copy below can step in.
    std::error_code linked;
    std::filesystem::create_hard_link(VMU_EXECUTABLE, program, linked);
    if (linked) {
        std::filesystem::copy_file(VMU_EXECUTABLE, program);
    }
    // The remembered folder gets a Dictionaries folder, which makes it a Velmora tree too. The
    // program's folder therefore has to win over a usable rival.
    remember(config.path("elsewhere"));
    config.dir("elsewhere/Dictionaries");
    // Taken once the program is in place, so that its own file does not count as a change.
    const auto before = library.snapshot();

    // The copy is started directly, because run() would start the program from the folder it was
    // built in.
    const CliResult result = RunProgram(program, {"list", "1"}, {}, config.root());

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(library.snapshot(), before);
}

TEST_F(VmuWithoutRoot, TheLibraryChosenInTheWindowLast_IsTheOne)
{
    remember(library.root());
    // The settings are recorded after they are written, so any rewriting by the program would
    // show.
    const auto settings = config.snapshot();

    const CliResult result = run({"list", "1"});

    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(result.err, "");
    // Only read.
    EXPECT_EQ(config.snapshot(), settings);
}

TEST_F(VmuWithoutRoot, NoLibraryKnown_IsAUsageErrorOfOneLine)
{
    const CliResult result = run({"list", "1"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vmu: не найдена библиотека Velmora: укажите её папку: --root DIR\n");
    // Failing to find a library must not leave a settings file behind either.
    EXPECT_TRUE(config.snapshot().empty());
    // A mistake in the command is still told first.
    const CliResult typo = run({"list", "--bogus"});
    EXPECT_EQ(typo.status, 2);
    EXPECT_EQ(typo.err, "vmu: Неизвестный параметр «bogus».\n");
}

TEST_F(VmuWithoutRoot, ARememberedLibraryThatIsGone_IsNamedInTheOneLine)
{
    // The path is only put together and never created, which makes it a library that no longer
    // exists.
    const std::string gone = library.path("gone");
    remember(gone);
    const CliResult result = run({"list", "1"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vmu: библиотеки, выбранной в прошлый раз, больше нет: " + gone +
                              "; укажите папку Velmora: --root DIR\n");
}

TEST_F(VmuWithoutRoot, RootBeatsTheRememberedLibraryAndChangesNoSetting)
{
    TempTree other;
    // This folder alone makes the other tree a valid choice. It holds no books, so using it in
    // place of --root would give a different listing.
    other.dir("Dictionaries");
    remember(other.root());
    const auto settings = config.snapshot();
    const CliResult result = run({"--root", library.root(), "list", "1"});
    EXPECT_EQ(result.out, expected.out);
    EXPECT_EQ(config.snapshot(), settings);
}

TEST_F(VmuExecutable, AMistypedCommandNamesTheCommandsAndTheClosestOne)
{
    // Not taken for an argument of the window.
    const CliResult typo = RunVmu({"mvoe"});
    EXPECT_EQ(typo.status, 2);
    EXPECT_EQ(typo.out, "");
    // The list of commands is checked only at its beginning, so adding commands at its end does
    // not break the test.
    EXPECT_NE(typo.err.find("нет такой команды: mvoe (команды: list, info, move,"),
              std::string::npos)
        << typo.err;
    EXPECT_NE(typo.err.find("может быть, move?"), std::string::npos) << typo.err;
    const CliResult help = RunVmu({"help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_NE(help.out.find("Команды:"), std::string::npos);
}

TEST_F(VmuExecutable, AnArgumentAfterDoubleDash_IsNotAnOption)
{
    // Behind "--" the text "--json" is the name of an item. The command therefore looks for it in
    // the Bibles and fails with 1, where a missing argument would give 2.
    const CliResult result = RunVmu(on({"info", "1", "--", "--json"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "vmu: info: в контуре «Библии» нет «--json»\n");
}

TEST_F(VmuExecutable, ControlCharactersInAnError_ShowAsQuestionMarks)
{
    // The line break and the escape character each become one question mark, while the printable
    // "[2J" stays: "bad\nline\x1b[2J" shows as "bad?line?[2J". This keeps the error on one line
    // and a terminal from obeying it.
    const CliResult option = RunVmu(on({"list", "--bad\nline\x1b[2J"}));
    EXPECT_EQ(option.status, 2);
    EXPECT_EQ(option.err, "vmu: Неизвестный параметр «bad?line?[2J».\n");
    // The same holds for a name from the command line that is repeated in a command's own error.
    const CliResult name = RunVmu(on({"info", "1", "two\nlines"}));
    EXPECT_EQ(name.status, 1);
    EXPECT_EQ(name.err, "vmu: info: в контуре «Библии» нет «two?lines»\n");
}

TEST_F(VmuExecutable, AnEmptyRoot_IsAUsageErrorNotTheCurrentFolder)
{
    // The library is the current folder: an unset variable would have listed it.
    const CliResult result = RunVmu({"--root", "", "list", "1"}, t.tree.root());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vmu: list: --root: нужно имя папки\n");
}

TEST_F(VmuExecutable, ARelativeRoot_IsResolvedByTheSystemThroughSymbolicLinks)
{
    // "deep/link/.." is the root itself for the system, which goes up from where the link
    // leads; folded as text it would be the empty folder "deep".
    t.tree.dir("deep");
    ASSERT_EQ(symlink(t.tree.path("Dictionaries").c_str(), t.tree.path("deep/link").c_str()), 0);
    const CliResult expected = RunVmu(on({"list", "1"}));
    ASSERT_EQ(expected.status, 0) << expected.err;
    // The listing must hold something, or the empty folder "deep" could pass for the right one.
    ASSERT_NE(expected.out, "Установлено: 0\nРезерв: 0\n");
    // The path is tried both relative to the working folder and absolute, since folding ".." as
    // text would go wrong in either.
    for (const std::string& root : {std::string("deep/link/.."), t.tree.path("deep/link/..")}) {
        const CliResult result = RunVmu({"--root", root, "list", "1"}, t.tree.root());
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, expected.out) << root;
    }
    const CliResult here = RunVmu({"--root", ".", "list", "1"}, t.tree.root());
    EXPECT_EQ(here.out, expected.out);
}

TEST(VmuNames, NotUtf8_AreTakenExactlyAsTheCommandLineGivesThem)
{
    TempTree tree;
    // The byte 0xFF occurs in no valid UTF-8 text, so a conversion on the way would change or lose
    // these names.
    const std::string library = "lib\xff";
    const std::string name = "\xff\xfe";
    tree.text(library + "/" + name + "/velmora.ini", TestWindow::descriptor("Bytes", true, 66));
    const std::string root = tree.path(library);

    const CliResult list = RunVmu({"--root", root, "list", "1"});
    EXPECT_EQ(list.status, 0) << list.err;
    // The name must come out byte for byte, so that it can be given back as an argument, as the
    // next calls do.
    EXPECT_EQ(list.out, "Установлено: 1\n" + name + "\nРезерв: 0\n");
    const CliResult info = RunVmu({"--root", root, "info", "1", name});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Bytes"), std::string::npos) << info.out;
    const CliResult move = RunVmu({"--root", root, "move", "1", name, "--to", "reserve"});
    EXPECT_EQ(move.status, 0) << move.err;
    EXPECT_EQ(move.out, "В резерв: " + name + "\n");
    // The renamed descriptor shows that the same bytes also led to the right folder on disk.
    EXPECT_TRUE(tree.exists(library + "/" + name + "/velmora"));
}

#ifdef VMU_WINDOW_EXECUTABLE

/// The output with the program's name in the first line of a help put back to "vmu".
std::string WithProgramNamed(std::string help, const std::string& program)
{
    // A help names the program by the path it was started with, which differs between the two
    // programs. Only a match in the first line is replaced; in a text without a line break, find
    // gives npos and any place counts.
    const std::size_t at = help.find(program);
    if (at != std::string::npos && at < help.find('\n')) {
        help.replace(at, program.size(), "vmu");
    }
    return help;
}

TEST(VmuWithoutACommand, AnswersTheWindowsHelpAndVersionAsTheWindowProgramDoes)
{
    // The pairs show that help and version are answered whatever root is named, even one that does
    // not exist. The first list is written with its type so that the others can be converted to
    // it.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                      {"-h"},
                                                      {"--version"},
                                                      {"-v"},
                                                      {"--root", "/nonexistent", "--help"},
                                                      {"--version", "--root=/x"},
                                                      {"-v", "-h"}}) {
        const CliResult light = RunProgram(VMU_EXECUTABLE, arguments);
        const CliResult window = RunProgram(VMU_WINDOW_EXECUTABLE, arguments);
        EXPECT_EQ(light.status, 0) << light.err;
        // Both programs run with the same arguments, and the status and both outputs must agree.
        EXPECT_EQ(light.status, window.status);
        EXPECT_EQ(WithProgramNamed(light.out, VMU_EXECUTABLE),
                  WithProgramNamed(window.out, VMU_WINDOW_EXECUTABLE))
            << arguments.front();
        EXPECT_EQ(light.err, window.err);
    }
}

TEST(VmuWithoutACommand, LeavesAWrongOptionToTheWindowProgram)
{
    // An unknown option, a root without its value, a root that does not exist, and a good option
    // next to a wrong one. Each must give status 2 and the window program's own words.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--colour"},
                                                      {"--root"},
                                                      {"--root", "/nonexistent"},
                                                      {"--help-all", "--bogus"}}) {
        const CliResult light = RunProgram(VMU_EXECUTABLE, arguments);
        const CliResult window = RunProgram(VMU_WINDOW_EXECUTABLE, arguments);
        EXPECT_EQ(light.status, 2);
        EXPECT_EQ(light.status, window.status);
        EXPECT_EQ(light.out, "");
        EXPECT_EQ(light.err, window.err);
        EXPECT_EQ(light.err.rfind("vmu: ", 0), 0u) << light.err;
    }
}

/// vmu copied into a folder, with a window program beside it that says what it was given.
class VmuHandingOver : public ::testing::Test {
protected:
    // The program is copied into a folder of its own, so what stands beside it is up to the test.
    void SetUp() override
    {
        program = folder.path("vmu");
        std::filesystem::copy_file(VMU_EXECUTABLE, program);
    }
    void placeWindow(const std::string& relative) const
    {
        folder.file(relative, "#!/bin/sh\nprintf '%s|' \"$VMU_PROGRAM_FOLDER\" \"$@\"\n");
        // The script must be made executable, or it could not be started.
        std::filesystem::permissions(folder.path(relative), std::filesystem::perms::owner_all);
    }

    TempTree folder;
    std::string program;
};

TEST_F(VmuHandingOver, GivesTheWindowProgramTheArgumentsAndItsOwnFolder)
{
    placeWindow("vmu-window");
    const CliResult result = RunProgram(program, {"--root", "/some where", "-x"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The space in "/some where" shows that arguments are handed over whole and not split again by
    // a shell.
    EXPECT_EQ(result.out, folder.root() + "|--root|/some where|-x|");
    EXPECT_EQ(result.err, "");
    // Without arguments only the folder is printed, so nothing is added on the way.
    const CliResult none = RunProgram(program, {});
    EXPECT_EQ(none.out, folder.root() + "|");
}

TEST_F(VmuHandingOver, FindsTheInstalledWindowProgramUnderLibexecFirst)
{
    // vmu in <folder>/bin, the window in <folder>/libexec/vmu, as installed.
    TempTree installed;
    installed.dir("bin");
    const std::string bin = installed.path("bin/vmu");
    std::filesystem::copy_file(VMU_EXECUTABLE, bin);
    installed.file("libexec/vmu/vmu-window", "#!/bin/sh\necho installed \"$VMU_PROGRAM_FOLDER\"\n");
    std::filesystem::permissions(installed.path("libexec/vmu/vmu-window"),
                                 std::filesystem::perms::owner_all);
    // A second script beside the program says "beside", so the output tells which of the two was
    // chosen.
    installed.file("bin/vmu-window", "#!/bin/sh\necho beside\n");
    std::filesystem::permissions(installed.path("bin/vmu-window"),
                                 std::filesystem::perms::owner_all);
    const CliResult result = RunProgram(bin, {});
    EXPECT_EQ(result.status, 0) << result.err;
    // The folder handed over is that of vmu, "bin", and not the one the window program lies in.
    EXPECT_EQ(result.out, "installed " + installed.path("bin") + "\n");
}

// The real window program after the hand-over: vmu in a Velmora tree, the window program in
// the libexec folder beside it, whose own folder is no Velmora tree. The window opens on the
// tree of vmu's folder, which its start shows by carrying the category list over to its new
// name there.
TEST(VmuHandingOverToTheWindow, TheWindowOpensOnTheFolderOfVmu)
{
    TempTree installed;
    // The Dictionaries folder makes "bin" a Velmora tree, and the list under its old name gives
    // the window something to carry over.
    installed.dir("bin/Dictionaries");
    installed.text("bin/cathegories.lst", "История\r\n");
    installed.dir("libexec/vmu");
    std::filesystem::copy_file(VMU_EXECUTABLE, installed.path("bin/vmu"));
    std::filesystem::copy_file(VMU_WINDOW_EXECUTABLE, installed.path("libexec/vmu/vmu-window"));
    // Empty settings, so no remembered library can decide which tree the window opens.
    const TempTree config;

    // RunProgram is not used because it waits for the program to end, and a window stays open.
    std::string program = installed.path("bin/vmu");
    std::vector<char*> argv{program.data(), nullptr};
    std::vector<std::string> env = HeadlessEnvironment(config.root());
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Nobody reads the outputs here, so they go to /dev/null, where they cannot fill up and block
    // the program.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    bool carriedOver = false;
    // Looks every 50 milliseconds, at most 600 times, so for about 30 seconds. It stops as soon as
    // the new file is there.
    for (int i = 0; i < 600 && !carriedOver; ++i) {
        carriedOver = installed.exists("bin/categories.lst");
        if (!carriedOver) {
            usleep(50 * 1000);
        }
    }
    // The process is ended by force before the results are checked, and waitpid then clears it
    // away, so a failure leaves nothing running.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(carriedOver);
    // The list must not appear in the window program's own folder, which would mean that it took
    // that folder for the tree.
    EXPECT_FALSE(installed.exists("libexec/vmu/categories.lst"));
}

TEST_F(VmuHandingOver, WithoutAWindowProgram_SaysSoInOneLineAndCommandsStillRun)
{
    for (const char* installed : {VMU_WINDOW_INSTALLED, "/usr/libexec/vmu/vmu-window"}) {
        if (std::filesystem::exists(installed)) {
            GTEST_SKIP() << "a window program is installed, which a copy of vmu finds: "
                         << installed;
        }
    }
    const CliResult result = RunProgram(program, {});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // Only the beginning of the message is fixed, and the next check keeps it to one line.
    EXPECT_EQ(result.err.rfind("vmu: не найдена программа окна vmu-window", 0), 0u) << result.err;
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    // The version and the commands do not need the window program, so a copy of vmu on its own
    // still serves them.
    EXPECT_EQ(RunProgram(program, {"--version"}).out, std::string("vmu ") + VMU_VERSION + "\n");
    TempTree library;
    library.dir("Dictionaries");
    EXPECT_EQ(RunProgram(program, {"--root", library.root(), "list", "1"}).status, 0);
}

#endif

}  // namespace
}  // namespace vmu::test

#else

// Without the program this one skipped test takes the place of all the others, so the test run
// shows that they were left out.
TEST(VmuExecutable, NeedsTheProgramBuilt)
{
    GTEST_SKIP() << "built without the front end: there is no vmu program to run";
}

#endif
