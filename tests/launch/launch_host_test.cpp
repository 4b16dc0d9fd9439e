/*
 * Tests what F12 does in the window: it finds or asks for the host's executable, records the
 * selected Bible in velmora.ini and viewtabs.cfg of the user's folder, and starts the program from
 * the library root. A few tests check the functions that build names, commands and bytes; the
 * fixture LaunchHost then drives the whole path with a scripted shell, dialogs, settings and file
 * system. Stored names, answers and faults have to be in place before F12 is pressed, and the
 * tree, the warnings and the started programs are read afterwards. WindowWithSystemShell replaces
 * only the shell, for tests that start a real process and wait for the file it writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

#include "events/main_window_events.h"
#include "launch/launch_host.h"
#include "platform/path_join.h"
#include "platform/system_shell.h"
#include "support/stand_in_programs.h"
#include "support/temp_tree.h"
#include "support/test_window.h"
#include "support/wait_for_file.h"
#include "window/contours.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

// The text the window shows for the module Sample, which the host command repeats after the $$$
// mark.
const std::string kSampleInfo = "Sample Bible, ВЗ, НЗ, 66 книг";
// The command written out in full, so that the file checks do not depend on GoCommand being right:
// the folder Sample, the position 1 1 1 0, then the information.
const std::string kSampleGo = "go Sample 1 1 1 0 $$$Sample Bible, ВЗ, НЗ, 66 книг";
const std::string kSettingKey = "VMU/Common/ExeName";
const std::string kPrompt = "Введите имя исполняемого (*.exe) файла \"Велморы\"";

/// A library with two Bibles, a reserve Bible, a dictionary, the host's executable and the
/// user folder of "reader".
class LaunchHost : public ::testing::Test {
protected:
    LaunchHost()
    {
        t.module("Sample", TestWindow::descriptor("Sample Bible", true, 66));
        t.module("Zeta", TestWindow::descriptor("Zeta Bible", true, 39));
        // The false puts this module into the reserve list, where F12 has nothing to open.
        t.module("Resting", TestWindow::descriptor("Resting Bible", true, 27), false);
        t.dictionary("names.idx", "Names", 2);
        // The scripted shell only notes what it was asked to start, so the file merely has to
        // exist.
        t.tree.file("Velmora.exe", "MZ");
        // The folder starts out empty; a test that needs older user files writes them itself.
        t.tree.dir("users/reader");
    }

    /// Starts the window on the Bibles contour with "Sample" selected in the installed list.
    frmMain& startOnBibles()
    {
        frmMain& w = t.start();
        t.input().chooseContour(contours::Bibles);
        return w;
    }
    void storeExe(const std::string& name) { t.settings.values[kSettingKey] = name; }
    // Looks the key up with find, because operator[] would insert it and does not work on a const
    // object. The text (none) tells an absent setting from one stored as an empty string.
    std::string storedExe() const
    {
        const auto it = t.settings.values.find(kSettingKey);
        return it == t.settings.values.end() ? std::string("(none)") : it->second;
    }
    // Joined with JoinPath, so that the result can be compared as text with the paths in warnings
    // and start requests.
    std::string rootFile(const std::string& name) const { return JoinPath(t.tree.root(), name); }
    std::string userFile(const std::string& name) const
    {
        return JoinPath(JoinPath(JoinPath(t.tree.root(), "users"), "reader"), name);
    }
    /// One warning that names both user files, the tree as it was and the host started all
    /// the same.
    void expectBothUserFilesReported(const std::map<std::string, std::string>& before)
    {
        // Stops the helper before the first warning is read when there is none. The assertion
        // leaves only this function, not the calling test.
        ASSERT_EQ(t.dialogs.warnings.size(), 1u);
        EXPECT_NE(t.dialogs.warnings[0].text.find(userFile("velmora.ini")), std::string::npos);
        EXPECT_NE(t.dialogs.warnings[0].text.find(userFile("viewtabs.cfg")), std::string::npos);
        EXPECT_EQ(t.tree.snapshot(), before);
        // A record that failed does not hold back the start.
        EXPECT_EQ(t.shell.started.size(), 1u);
    }

    TestWindow t;
};

// Only an ending of .exe in Latin letters counts, in upper or lower case: PROG.EXE stays as it is,
// while prog.com becomes prog.com.exe. The last row ends in Cyrillic letters that look the same
// and so still gets .exe. The name я.e takes four bytes in UTF-8, as many as .exe itself, and must
// not be mistaken for it.
TEST(CompleteExeName, AppendsExeUnlessTheNameEndsInItInAnyCase)
{
    const std::pair<std::string, std::string> rows[] = {
        {"Velmora", "Velmora.exe"},
        {"a.b", "a.b.exe"},
        {"prog.com", "prog.com.exe"},
        {"PROG.EXE", "PROG.EXE"},
        {"Velmora.Exe", "Velmora.Exe"},
        {"x", "x.exe"},
        {".", "..exe"},
        {"ab.", "ab..exe"},
        {".exe", ".exe"},
        {"Велмора", "Велмора.exe"},
        {"я.e", "я.e.exe"},
        {"Хост.ЕХЕ", "Хост.ЕХЕ.exe"},
    };
    for (const auto& [answer, completed] : rows) {
        EXPECT_EQ(CompleteExeName(answer), completed) << answer;
    }
}

// The block is a line with a plus, the command, seven dashes and three asterisks, each ended by 0D
// 00 0A 00. The s suffix keeps the zero bytes, at which a plain literal turned into a string would
// be cut off.
TEST(TabBlockBytes, IsTheFourLinesInUtf16LittleEndianWithoutByteOrderMark)
{
    using namespace std::string_literals;
    // "Ж" is U+0416; U+1F4D6 needs the surrogate pair D83D DCD6.
    const std::string expected =
        "+\0\r\0\n\0"s
        "g\0o\0 \0\x16\x04=\xD8\xD6\xDC\r\0\n\0"s
        "-\0-\0-\0-\0-\0-\0-\0\r\0\n\0"s
        "*\0*\0*\0\r\0\n\0"s;
    // The input is UTF-8. The four bytes give U+1F4D6; less 10000 that is F4D6, whose upper ten
    // bits, 3D, make D83D and whose lower ten, D6, make DCD6. With the low byte first they are
    // written 3D D8 D6 DC.
    EXPECT_EQ(TabBlockBytes("go Ж\xF0\x9F\x93\x96"), expected);
}

TEST(GoCommand, JoinsTheFolderThePositionAndTheInformation)
{
    EXPECT_EQ(GoCommand("Sample", kSampleInfo), kSampleGo);
    // Empty parts leave their separators in place, hence the two spaces after go.
    EXPECT_EQ(GoCommand("", ""), "go  1 1 1 0 $$$");
}

TEST_F(LaunchHost, RecordsTheModuleAndStartsTheHostFromTheRootFolder)
{
    storeExe("Velmora.exe");
    // The configuration has no LastAddress yet. The new line is expected between Font and Size
    // with an empty line before it, and the other lines keep their bytes.
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nFont = Arial\r\nSize = 12\r\n");
    frmMain& w = startOnBibles();
    ASSERT_EQ(w.List1[0].selectedText(), "Sample");
    ASSERT_EQ(w.Text1.text(), kSampleInfo);

    t.input().press(keys::F12);

    // The stored name leads to an existing file, so nothing is asked.
    EXPECT_TRUE(t.dialogs.inputs.empty());
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_EQ(t.tree.readText("users/reader/velmora.ini"),
              "[Main]\r\nFont = Arial\r\n\r\nLastAddress = " + kSampleGo + "\r\nSize = 12\r\n");
    EXPECT_EQ(t.tree.read("users/reader/viewtabs.cfg"), TabBlockBytes(kSampleGo));
    ASSERT_EQ(t.shell.started.size(), 1u);
    EXPECT_EQ(t.shell.started[0].program, rootFile("Velmora.exe"));
    // The host gets no arguments: the module reaches it through the two user files alone.
    EXPECT_TRUE(t.shell.started[0].arguments.empty());
    EXPECT_EQ(t.shell.started[0].workingFolder, t.tree.root());
    EXPECT_EQ(t.shell.started[0].style, IShell::WindowStyle::Normal);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

#ifndef _WIN32
// The launch runs in a forked child, so that it can be killed outright while the parent keeps the
// fixture and the tree. SIGKILL lets no destructor run, so the child neither tidies up after the
// launch nor removes the tree they share.
TEST_F(LaunchHost, AProgramKilledBetweenTheTwoRenamesHasTheRecordFinishedByTheNextStart)
{
    storeExe("Velmora.exe");
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nFont = Arial\r\n");
    // The length is given because the text holds zero bytes and would otherwise end after the
    // first letter.
    t.tree.file("users/reader/viewtabs.cfg", std::string("o\0l\0d\0", 6));
    const std::string tabs = userFile("viewtabs.cfg");
    const pid_t child = ::fork();
    if (child == 0) {
        startOnBibles();
        // Killed the moment the tab list is to take its new bytes, after the user
        // configuration has taken its own.
        t.fs.meanwhile = [&](FaultyFileSystem::Op op, const std::string& path) {
            // Compares the beginning of the path only, so a name that continues after viewtabs.cfg
            // matches too.
            if (op == FaultyFileSystem::Op::Rename && path.rfind(tabs, 0) == 0) {
                ::raise(SIGKILL);
            }
        };
        // The key press should not return. If it does, the child leaves through _exit, without
        // running the rest of the test or any destructor, and the check for a signal below fails.
        t.input().press(keys::F12);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // These two checks prove that the kill fell between the renames: the configuration is already
    // new and the tab list still old.
    ASSERT_NE(t.tree.readText("users/reader/velmora.ini").find("LastAddress"), std::string::npos);
    ASSERT_EQ(t.tree.read("users/reader/viewtabs.cfg"), std::string("o\0l\0d\0", 6));

    t.start();  // the next start, on the same tree

    // The interrupted record is completed, not dropped: the new block stands before the six old
    // bytes.
    EXPECT_EQ(t.tree.read("users/reader/viewtabs.cfg"),
              TabBlockBytes(kSampleGo) + std::string("o\0l\0d\0", 6));
    EXPECT_NE(t.tree.readText("users/reader/velmora.ini").find("LastAddress = " + kSampleGo),
              std::string::npos);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}
#endif

// Although Velmora.exe lies in the root, a missing setting still leads to the question. The answer
// Velmora is completed to Velmora.exe before it is stored.
TEST_F(LaunchHost, FirstLaunchWithoutSettingAsksSuggestingVelmoraExeEvenWhenItExists)
{
    t.dialogs.inputAnswers = {std::string("Velmora")};
    startOnBibles();

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.inputs.size(), 1u);
    EXPECT_EQ(t.dialogs.inputs[0].title, "Поиск программы");
    EXPECT_EQ(t.dialogs.inputs[0].prompt, kPrompt);
    EXPECT_EQ(t.dialogs.inputs[0].defaultText, "Velmora.exe");
    EXPECT_EQ(storedExe(), "Velmora.exe");
    ASSERT_EQ(t.shell.started.size(), 1u);
    EXPECT_EQ(t.shell.started[0].program, rootFile("Velmora.exe"));
}

TEST_F(LaunchHost, AMarkerFileNamedLikeTheAbsentSettingIsNeverStarted)
{
    // The file exists, so a plain check for existence would start it. The stored text must count
    // as no setting at all, which is why the dialog suggests Velmora.exe and not this name.
    t.tree.file("Tadada", "MZ");
    storeExe("Tadada");
    startOnBibles();

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.inputs.size(), 1u);
    EXPECT_EQ(t.dialogs.inputs[0].defaultText, "Velmora.exe");
    EXPECT_TRUE(t.shell.started.empty());
}

TEST_F(LaunchHost, AsksAgainWithTheCompletedAnswerUntilTheFileExists)
{
    storeExe("Gone.exe");
    // Gone.exe is missing, so the first dialog offers it. The answer nothere becomes nothere.exe,
    // also missing, and is offered next; Velmora becomes Velmora.exe, which exists and ends the
    // loop.
    t.dialogs.inputAnswers = {std::string("nothere"), std::string("Velmora")};
    startOnBibles();

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.inputs.size(), 2u);
    EXPECT_EQ(t.dialogs.inputs[0].defaultText, "Gone.exe");
    EXPECT_EQ(t.dialogs.inputs[1].defaultText, "nothere.exe");
    EXPECT_EQ(storedExe(), "Velmora.exe");
    ASSERT_EQ(t.shell.started.size(), 1u);
    EXPECT_EQ(t.shell.started[0].program, rootFile("Velmora.exe"));
}

TEST_F(LaunchHost, AFolderNamedLikeTheExecutableCountsAsMissing)
{
    // The name exists but is a folder, so the check has to ask for a file. The question comes
    // again, and cancelling it leaves the setting at Gone.exe.
    t.tree.dir("Host.exe");
    storeExe("Gone.exe");
    t.dialogs.inputAnswers = {std::string("Host")};  // then the script cancels
    startOnBibles();

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.inputs.size(), 2u);
    EXPECT_EQ(t.dialogs.inputs[1].defaultText, "Host.exe");
    EXPECT_EQ(storedExe(), "Gone.exe");
    EXPECT_TRUE(t.shell.started.empty());
}

// The parameter is the first answer: no value stands for a cancelled dialog, an empty string for
// one confirmed without text.
class LaunchHostGivenUp : public LaunchHost,
                          public ::testing::WithParamInterface<std::optional<std::string>> {};

TEST_P(LaunchHostGivenUp, EndsAtOnceAndChangesNothing)
{
    // The second answer would lead to a successful start, so a single recorded dialog proves that
    // the question was not repeated.
    t.dialogs.inputAnswers = {GetParam(), std::string("Velmora")};
    startOnBibles();
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    EXPECT_EQ(t.dialogs.inputs.size(), 1u);
    EXPECT_EQ(storedExe(), "(none)");
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.shell.started.empty());
}

INSTANTIATE_TEST_SUITE_P(CancelOrEmptyAnswer, LaunchHostGivenUp,
                         ::testing::Values(std::optional<std::string>{},
                                           std::optional<std::string>("")));

// A state of the window in which F12 has no installed Bible to hand over.
struct NothingToOpen {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing. It is
    // called after the window has started.
    void (*arrange)(TestWindow&);
};

void PrintTo(const NothingToOpen& row, std::ostream* os)
{
    *os << row.name;
}

class LaunchHostWithNothingToOpen : public LaunchHost,
                                    public ::testing::WithParamInterface<NothingToOpen> {};

TEST_P(LaunchHostWithNothingToOpen, AsksWithTheStoredNameSavesTheAnswerAndStartsNothing)
{
    // Both this file and the stored Velmora.exe exist, so the question is due to the missing
    // module and not to a missing program. The answer is only saved: no record is written and
    // nothing starts.
    t.tree.file("Other.exe", "MZ");
    storeExe("Velmora.exe");
    t.dialogs.inputAnswers = {std::string("Other")};
    t.start();
    GetParam().arrange(t);
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.inputs.size(), 1u);
    EXPECT_EQ(t.dialogs.inputs[0].defaultText, "Velmora.exe");
    EXPECT_EQ(storedExe(), "Other.exe");
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.shell.started.empty());
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LaunchHostWithNothingToOpen,
    ::testing::Values(NothingToOpen{"Dictionaries", [](TestWindow&) {}},
                      NothingToOpen{"ReservePane",
                                    [](TestWindow& t) {
                                        t.input().chooseContour(contours::Bibles);
                                        t.input().clickListEntry(1, 0);
                                    }},
                      NothingToOpen{"HelpEntry", [](TestWindow& t) { t.input().press(keys::F1); }},
                      NothingToOpen{"NoSelectedModule",
                                    [](TestWindow& t) {
                                        // The contour number is worked out from the combo box of
                                        // the started window. The library has no commentaries, so
                                        // nothing is selected there.
                                        t.input().chooseContour(
                                            contours::Commentaries(t.window().Combo1));
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaunchHost, EachLaunchPutsItsTabAtTheHeadAndKeepsEveryOldByte)
{
    // Holds each byte value from 0 to 255 once, so that any conversion of text or line ends on the
    // way would show.
    std::string old;
    for (int b = 0; b < 256; ++b) {
        old.push_back(static_cast<char>(b));
    }
    t.tree.file("users/reader/viewtabs.cfg", old);
    storeExe("Velmora.exe");
    frmMain& w = startOnBibles();

    t.input().press(keys::F12);
    t.input().clickListEntry(0, 1);
    // Read after the click, when the text box shows the information of Zeta. Both launches go
    // through the same window, so the later tab ends up ahead of the earlier one.
    const std::string zetaGo = GoCommand("Zeta", w.Text1.text());
    t.input().press(keys::F12);

    EXPECT_EQ(t.tree.read("users/reader/viewtabs.cfg"),
              TabBlockBytes(zetaGo) + TabBlockBytes(kSampleGo) + old);
    EXPECT_EQ(t.shell.started.size(), 2u);
}

TEST_F(LaunchHost, AnExistingLastAddressIsReplacedInPlaceAndNeverDuplicated)
{
    // The last line has no line end, and the expected text has none either: only the value of
    // LastAddress may change, even after two launches.
    t.tree.text("users/reader/velmora.ini",
                "[Main]\r\nA = 1\r\nLastAddress = go Old 1 1 1 0 $$$\r\nB = 2");
    storeExe("Velmora.exe");
    frmMain& w = startOnBibles();

    t.input().press(keys::F12);
    t.input().clickListEntry(0, 1);
    const std::string zetaGo = GoCommand("Zeta", w.Text1.text());
    t.input().press(keys::F12);

    EXPECT_EQ(t.tree.readText("users/reader/velmora.ini"),
              "[Main]\r\nA = 1\r\nLastAddress = " + zetaGo + "\r\nB = 2");
}

TEST_F(LaunchHost, AMissingUserConfigurationIsCreatedHoldingTheKeyLine)
{
    storeExe("Velmora.exe");
    startOnBibles();

    t.input().press(keys::F12);

    // A file that did not exist gets the key line alone, with no section and no line end.
    EXPECT_EQ(t.tree.readText("users/reader/velmora.ini"), "LastAddress = " + kSampleGo);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST_F(LaunchHost, ATabListThatCannotBeWrittenPutsTheUserConfigurationBackAndIsReported)
{
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nA = 1\r\n");
    t.tree.file("users/reader/viewtabs.cfg", "old tabs");
    storeExe("Velmora.exe");
    startOnBibles();
    const auto before = t.tree.snapshot();
    // Set after the window has started, so that only the launch meets the fault. The configuration
    // must be put back when the tab list cannot take its new bytes.
    t.fs.failPathsContaining(FaultyFileSystem::Op::Rename, "viewtabs");

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find(userFile("viewtabs.cfg")), std::string::npos);
    EXPECT_NE(t.dialogs.warnings[0].text.find(userFile("velmora.ini")), std::string::npos);
    EXPECT_EQ(t.dialogs.warnings[0].title, "Запуск \"Велморы\"");
    // The module is recorded in both files or in neither.
    EXPECT_EQ(t.tree.snapshot(), before);
    // The user is warned, yet the host is started.
    EXPECT_EQ(t.shell.started.size(), 1u);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

TEST_F(LaunchHost, AUserConfigurationThatCannotBeWrittenLeavesTheTabListAndIsReported)
{
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nA = 1\r\n");
    storeExe("Velmora.exe");
    startOnBibles();
    const auto before = t.tree.snapshot();
    // Here the configuration itself fails. There was no tab list before, so the equal snapshots
    // also show that none was created.
    t.fs.failPathsContaining(FaultyFileSystem::Op::Rename, "velmora.ini");

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_NE(t.dialogs.warnings[0].text.find(userFile("velmora.ini")), std::string::npos);
    EXPECT_NE(t.dialogs.warnings[0].text.find(userFile("viewtabs.cfg")), std::string::npos);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.shell.started.size(), 1u);
}

// With no configuration at the start, putting things back means deleting the new file; an empty
// one left behind would show in the snapshot.
TEST_F(LaunchHost, ATabListThatCannotBeWrittenRemovesAUserConfigurationItCreated)
{
    storeExe("Velmora.exe");
    startOnBibles();
    const auto before = t.tree.snapshot();
    t.fs.failPathsContaining(FaultyFileSystem::Op::Rename, "viewtabs");

    t.input().press(keys::F12);

    EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST_F(LaunchHost, UserFilesThatCannotBeReadAreLeftWholeAndReported)
{
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nA = 1\r\n");
    t.tree.file("users/reader/viewtabs.cfg", "old tabs");
    storeExe("Velmora.exe");
    startOnBibles();
    const auto before = t.tree.snapshot();
    // The text reader is part of both paths through the user's folder, so neither file can be
    // read. A failed read must not be taken for a missing file, which would be created anew over
    // the user's lines.
    t.fs.failPathsContaining(FaultyFileSystem::Op::Read, "reader");

    t.input().press(keys::F12);

    expectBothUserFilesReported(before);
}

TEST_F(LaunchHost, AMissingUserFolderIsNotCreatedAndIsReported)
{
    // Removes the user's folder together with its parent; the launch has to report this and not
    // build the folders itself.
    std::filesystem::remove_all(t.tree.path("users"));
    storeExe("Velmora.exe");
    startOnBibles();
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    expectBothUserFilesReported(before);
}

TEST_F(LaunchHost, AnEmptyUserNameWritesNothingIntoTheUsersFolderItself)
{
    // Without a name the path of the user's folder could collapse to users itself, and the files
    // would land among the folders of the users.
    t.user.name = "";
    storeExe("Velmora.exe");
    startOnBibles();
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.shell.started.size(), 1u);
}

TEST_F(LaunchHost, AHostThatCannotBeStartedIsReportedWithItsPath)
{
    storeExe("Velmora.exe");
    // The scripted shell refuses the start, and the text after «Причина» is the reason it gives.
    t.shell.startSucceeds = false;
    startOnBibles();

    t.input().press(keys::F12);

    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text, "Не удалось запустить \"Велмору\":\n" +
                                              rootFile("Velmora.exe") +
                                              "\nПричина: нет прав на запуск");
    EXPECT_EQ(t.dialogs.warnings[0].title, "Запуск \"Велморы\"");
    // The module was recorded before the start was tried.
    EXPECT_EQ(t.tree.read("users/reader/viewtabs.cfg"), TabBlockBytes(kSampleGo));
}

/// A window on the same tree that starts programs for real, on the Bibles contour.
struct WindowWithSystemShell {
    // Shares the files, dialogs, settings and user of the given TestWindow, so a test still checks
    // the results there. That object has to outlive this one.
    explicit WindowWithSystemShell(TestWindow& t)
        : services{t.fs, t.dialogs, shell, t.settings, t.user, t.beeper, t.busy},
          w(services, t.tree.root(), true, MainWindowEvents()),
          input(w)
    {
        StartWindow(w);
        input.chooseContour(contours::Bibles);
    }

    // The order of these members matters: services is built from shell, w from services and input
    // from w, and C++ initialises members in the order of their declaration.
    SystemShell shell;
    Services services;
    frmMain w;
    SimulatedInput input;
};

TEST_F(LaunchHost, StartsARealHostInTheRootFolderWithoutArguments)
{
    namespace fs = std::filesystem;
    // The fixture has already put a file of this name there, and without overwrite_existing the
    // copy would fail.
    fs::copy_file(VMU_FAKE_HOST, t.tree.path("Velmora.exe"), fs::copy_options::overwrite_existing);
    fs::permissions(t.tree.path("Velmora.exe"), fs::perms::owner_all);
    storeExe("Velmora.exe");
    WindowWithSystemShell real(t);

    real.input.press(keys::F12);

    // The start does not wait for the host, so the test does. The host renames its finished record
    // into place, which makes the file complete once it is seen.
    ASSERT_TRUE(WaitForFile(t.tree.path("host-started.txt")));
    EXPECT_EQ(t.tree.read("host-started.txt"), "arguments: 0\n");
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_EQ(t.tree.read("users/reader/viewtabs.cfg"), TabBlockBytes(kSampleGo));
}

#ifndef _WIN32
/// How F12 starts the host's file on a system other than Windows, with a stand-in wine on
/// PATH or none.
struct HostStart {
    const char* name;
    // The content decides how the file is started: a Windows program goes through wine, a script
    // runs by itself.
    std::string hostBytes;
    // Whether the owner may execute the file; the first row shows that a program going through
    // wine does not need this.
    bool hostExecutable;
    bool wineOnPath;
    /// The file the started program writes into the root folder; none when nothing starts.
    const char* record;
    /// Whether the host's path is the one argument in the record (wine's), else there is none.
    bool hostPathArgument;
    /// The warning's last line, after the host's path; none when there is no warning.
    const char* reason;
};

class HostStartHere : public LaunchHost, public ::testing::WithParamInterface<HostStart> {};

TEST_P(HostStartHere, StartsTheHostOrSaysWhyNot)
{
    const HostStart& row = GetParam();
    TempTree bin;
    ExecutableScript(bin, "wine", RecordingScript("wine-started.txt"));
    bin.dir("empty");
    // /usr/bin may hold a real wine, so the folder without one stands alone.
    const ScopedPath path(row.wineOnPath ? bin.root() + ":/usr/bin:/bin" : bin.path("empty"));
    // Replaces the file of the fixture. The permissions follow in a step of their own, since a row
    // may ask for a file without the right to run.
    t.tree.file("Velmora.exe", row.hostBytes);
    std::filesystem::permissions(t.tree.path("Velmora.exe"),
                                 row.hostExecutable ? std::filesystem::perms::owner_all
                                                    : std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write);
    storeExe("Velmora.exe");
    WindowWithSystemShell real(t);

    real.input.press(keys::F12);

    // The module is recorded whether the host starts or not.
    EXPECT_EQ(t.tree.read("users/reader/viewtabs.cfg"), TabBlockBytes(kSampleGo));
    if (row.record != nullptr) {
        ASSERT_TRUE(WaitForFile(t.tree.path(row.record)));
        // The script records its working folder with symbolic links resolved, so the root is
        // resolved too before they are compared. The argument, however, is the path as the window
        // passed it.
        const std::string folder = std::filesystem::canonical(t.tree.root()).string();
        EXPECT_EQ(t.tree.read(row.record),
                  folder + "\n" + (row.hostPathArgument ? rootFile("Velmora.exe") + "\n" : ""));
        EXPECT_TRUE(t.dialogs.warnings.empty());
    } else {
        ASSERT_EQ(t.dialogs.warnings.size(), 1u);
        EXPECT_EQ(t.dialogs.warnings[0].text, "Не удалось запустить \"Велмору\":\n" +
                                                  rootFile("Velmora.exe") + "\n" + row.reason);
        EXPECT_EQ(t.dialogs.warnings[0].title, "Запуск \"Велморы\"");
    }
    // Checks that the other way of starting was not taken as well; in a row where nothing starts,
    // neither record may exist.
    for (const char* record : {"wine-started.txt", "host-started.txt"}) {
        if (row.record == nullptr || std::string(record) != row.record) {
            EXPECT_FALSE(t.tree.exists(record)) << record;
        }
    }
}

// The second row sets the right to run and still expects the message about wine, so that right
// alone does not start a Windows program. In the last row the two bytes MZ are not enough to be
// taken for one: wine is on PATH, yet the file is refused for the missing right.
INSTANTIATE_TEST_SUITE_P(
    Rows, HostStartHere,
    ::testing::Values(
        HostStart{"AWindowsProgramGoesThroughWineFromTheRootFolder", TinyWindowsProgram(), false,
                  true, "wine-started.txt", true, nullptr},
        HostStart{"WithoutWineAWindowsProgramSaysWineIsNeededAndStartsNothing",
                  TinyWindowsProgram(), true, false, nullptr, false,
                  "\"Велмора\" — программа для Windows; чтобы запустить её здесь, нужен wine "
                  "(sudo apt install wine)."},
        HostStart{"AScriptIsStartedItself", "#!/bin/sh\n" + RecordingScript("host-started.txt"),
                  true, true, "host-started.txt", false, nullptr},
        HostStart{"AFileWithoutTheRightToRunIsReportedWithTheReason", "MZ", false, true, nullptr,
                  false, "Причина: нет прав на запуск"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

}  // namespace
}  // namespace vmu::test
