// The user folder a sample library is written for, and the stand-in for the host program.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "library/code_page_1251.h"
#include "platform/i_user_info.h"
#include "platform/real_file_system.h"
#include "platform/system_user_info.h"
#include "tools/sample_host_stand_in.h"
#include "tools/sample_library.h"
#include "tools/sample_user_name.h"
#include "tools/unsynced_file_system.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/headless_environment.h"
#endif

namespace vmu {
namespace {

namespace fs = std::filesystem;

// Reports the name it was given, so that a test decides what the system says the user is called.
class GivenUser final : public IUserInfo {
public:
    explicit GivenUser(std::string name) : m_name(std::move(name)) {}
    std::string userName() override { return m_name; }

private:
    std::string m_name;
};

// Copies the bytes into a char8_t string, which makes the path read them as UTF-8 on each
// platform. A plain std::string would be read in the platform's own narrow encoding, and on
// Windows Cyrillic names could go wrong.
fs::path toPath(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A new folder below the system's temporary folder, removed with its contents when the object
// goes. It cannot be copied, since the first copy destroyed would remove the folder under the
// other.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // The counter tells apart folders made within one clock tick of this process; the time
        // stamp keeps separate runs apart.
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = (fs::temp_directory_path() /
                  ("vmu-stand-in-test-" + std::to_string(stamp) + "-" + std::to_string(++counter)))
                     .string();
        fs::create_directories(m_path);
    }
    ~ScratchFolder()
    {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const std::string& relative = {}) const
    {
        return relative.empty() ? m_path : m_path + "/" + relative;
    }

private:
    std::string m_path;
};

// Writes a library of six modules for the given user, through the unsynced wrapper around the real
// disk. The result is that of SampleLibrary::write, and callers assert it before they look at any
// file.
bool writeLibrary(const std::string& root, const std::string& user, bool standIn)
{
    SampleLibrary::Options options = SampleLibrary::Options::forModules(6);
    options.userName = user;
    options.hostStandIn = standIn;
    RealFileSystem disk;
    UnsyncedFileSystem unsynced(disk);
    return SampleLibrary::write(unsynced, root, options);
}

TEST(SampleUserName, IsTheSystemsNameTrimmedAsTheWindowTrimsIt)
{
    // The length of 12 is needed because the text holds a NUL: two spaces, "anna", the NUL, "rest"
    // and a space. Without it the string would end at the NUL, and the cut there would not be
    // tested.
    GivenUser padded(std::string("  anna\0rest ", 12));
    EXPECT_EQ(sample::defaultUserName(padded), "anna");
    GivenUser plain("Иван Петров");
    EXPECT_EQ(sample::defaultUserName(plain), "Иван Петров");
    SystemUserInfo system;
    const std::string login = system.userName();
    // The system may know no name at all, and then there is nothing to compare.
    if (!login.empty()) {
        EXPECT_EQ(sample::defaultUserName(system), login);
    }
}

TEST(SampleUserName, FallsBackToReaderWhenTheSystemGivesNoFolderName)
{
    // None of these can serve as the name of a single folder: empty or blank, the parent folder,
    // names with a separator or a drive colon, and one with a line break.
    for (const char* name : {"", "   ", "..", "a/b", "a\\b", "c:", "line\nbreak"}) {
        GivenUser user(name);
        EXPECT_EQ(sample::defaultUserName(user), "reader") << name;
    }
}

TEST(HostStandIn, IsWrittenOnlyWhenAskedFor)
{
    ScratchFolder without;
    ASSERT_TRUE(writeLibrary(without.path(), "reader", false));
    EXPECT_FALSE(fs::exists(toPath(without.path("Velmora.exe"))));

    ScratchFolder with;
    ASSERT_TRUE(writeLibrary(with.path(), "reader", true));
    EXPECT_EQ(fs::exists(toPath(with.path("Velmora.exe"))), sample::kHostStandInPossible);
}

TEST(HostStandIn, QuotesTheBakedInNameWhateverItHolds)
{
    // Within single quotes the shell expands neither $HOME nor backquotes, so just the quote
    // itself needs care. It is written as '\'': close the quotes, add an escaped quote, open them
    // again.
    EXPECT_EQ(sample::shellQuoted("o'brien $HOME `x`"), R"('o'\''brien $HOME `x`')");
    const std::string script = sample::hostStandInScript("it's me");
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // script begins with the interpreter line.
    EXPECT_EQ(script.rfind("#!/bin/sh\n", 0), 0u);
    EXPECT_NE(script.find("library_user='it'\\''s me'\n"), std::string::npos);
    // An eval would parse the text a second time and so undo the quoting.
    EXPECT_EQ(script.find("eval"), std::string::npos);
}

#ifndef _WIN32

/// Runs a program without a shell in between and without a display, returning its exit
/// status and what it wrote on both outputs together.
int run(const std::vector<std::string>& arguments, std::string& output)
{
    // The spawn call wants writable char pointers, so the arguments are copied. The pointers aim
    // into these strings, which must therefore not change until the call is done, and a null
    // pointer has to end the list.
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env = test::HeadlessEnvironment();
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that tries to read input gets end of file at once and cannot leave the test
    // waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading. While it is open, read() would never
    // report the end of the pipe, even after the child is gone.
    close(pipeEnds[1]);
    char buffer[4096];
    // The output is read to its end before the wait. A child that writes more than the pipe holds
    // would otherwise block, with the parent waiting for it to exit.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    // After a failed spawn there is no child, so the wait is skipped.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // A child ended by a signal gives -1, which no exit status can be, as those run from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostStandIn, IsExecutableAndShowsTheModuleRecordedForTheUser)
{
    ScratchFolder folder;
    // A name no login has, so that the stand-in reads the file of the user it was made for.
    const std::string user = "o'brien $HOME -x";
    ASSERT_TRUE(writeLibrary(folder.path(), user, true));
    const std::string host = folder.path("Velmora.exe");
    const fs::perms perms = fs::status(toPath(host)).permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);

    // As the window records a module: code page 1251, CR LF.
    const std::string ini = folder.path("users/" + user + "/velmora.ini");
    RealFileSystem disk;
    // This record takes the place of the user's file. The module name holds backquotes and $1,
    // which a shell would expand if the script ever used the text unquoted. The file is in code
    // page 1251, yet the checks below look for UTF-8, so the conversion is tested as well.
    ASSERT_TRUE(disk.writeFile(
        ini, CodePage1251::encode("[Main]\r\nLastAddress = go Мой `модуль` $1 1 1 1 0 "
                                  "$$$Книга, 3 книги\r\nFontSize = 12\r\n")));

    std::string output;
    // Here the script is handed to sh. The next test starts the file itself, which also needs the
    // execute permission and the interpreter line.
    EXPECT_EQ(run({"sh", host}, output), 0) << output;
    EXPECT_NE(output.find("the module \"Мой `модуль` $1\": Книга, 3 книги"), std::string::npos)
        << output;
    ASSERT_TRUE(fs::exists(toPath(folder.path("velmora-stand-in.log"))));
    const std::string log = disk.readFile(folder.path("velmora-stand-in.log")).value_or("");
    EXPECT_NE(log.find("go Мой `модуль` $1 1 1 1 0 $$$Книга"), std::string::npos) << log;
}

TEST(HostStandIn, SaysSoWhenNoModuleIsRecorded)
{
    ScratchFolder folder;
    ASSERT_TRUE(writeLibrary(folder.path(), "nobody here", true));
    // Without this file the script finds no module for the user, and it must say so and exit with
    // 1 instead of appearing to work.
    fs::remove(toPath(folder.path("users/nobody here/velmora.ini")));
    std::string output;
    EXPECT_EQ(run({folder.path("Velmora.exe")}, output), 1) << output;
    EXPECT_NE(output.find("no module is recorded"), std::string::npos) << output;
}

#ifdef VMU_SAMPLE_EXECUTABLE

TEST(SampleGenerator, WritesTheUsersFolderOfTheLoginOrOfTheGivenName)
{
    SystemUserInfo system;
    const std::string login = sample::defaultUserName(system);
    ScratchFolder byDefault;
    std::string output;
    // With no --user the generator should choose the same name as defaultUserName does in this
    // process, so the expected folder follows from whoever runs the test.
    ASSERT_EQ(run({VMU_SAMPLE_EXECUTABLE, "--root", byDefault.path(), "--modules", "3"}, output), 0)
        << output;
    EXPECT_TRUE(fs::is_regular_file(toPath(byDefault.path("users/" + login + "/velmora.ini"))));
    EXPECT_TRUE(fs::is_regular_file(toPath(byDefault.path("Velmora.exe"))));

    ScratchFolder named;
    // run() appends to the output, so text of the first call would otherwise show up in a failure
    // message of the second.
    output.clear();
    ASSERT_EQ(
        run({VMU_SAMPLE_EXECUTABLE, "--root", named.path(), "--modules", "3", "--user", "Мария"},
            output),
        0)
        << output;
    EXPECT_TRUE(fs::is_regular_file(toPath(named.path("users/Мария/viewtabs.cfg"))));
    // If the login happens to be the given name, its folder is rightly there and the check would
    // fail for no reason.
    if (login != "Мария") {
        EXPECT_FALSE(fs::exists(toPath(named.path("users/" + login))));
    }
}

#endif
#endif

}  // namespace
}  // namespace vmu
