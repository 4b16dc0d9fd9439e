#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/quiet_services.h"

namespace vmu::test {
namespace {

using Answer = IDialogs::Answer;

TEST(QuietDialogs, AnswersFromTheQueuesThenCancelsAndCountsWhatWasLeftUnanswered)
{
    QuietDialogs dialogs;
    dialogs.inputAnswers = {"first", "second"};
    dialogs.questionAnswers = {Answer::No};
    EXPECT_EQ(dialogs.inputBox("p", "t", "d"), "first");
    EXPECT_EQ(dialogs.inputBox("p", "t", "d"), "second");
    EXPECT_EQ(dialogs.inputBox("p", "t", "d"), std::nullopt);
    EXPECT_EQ(dialogs.askYesNoCancel("q", "t"), Answer::No);
    EXPECT_EQ(dialogs.askYesNoCancel("q", "t"), Answer::Cancel);
    // One for the third input box and one for the second question; answers taken from a queue do
    // not count.
    EXPECT_EQ(dialogs.unanswered, 2);
}

TEST(QuietDialogs, AStandingAnswerFollowsTheQueueForEveryBox)
{
    QuietDialogs dialogs;
    dialogs.inputAnswers = {"queued"};
    dialogs.standingInputAnswer = "always";
    dialogs.standingQuestionAnswer = Answer::Yes;
    EXPECT_EQ(dialogs.inputBox("p", "t", "d"), "queued");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs.inputBox("p", "t", "d"), "always");
        EXPECT_EQ(dialogs.askYesNoCancel("q", "t"), Answer::Yes);
    }
    EXPECT_EQ(dialogs.unanswered, 0);
}

TEST(QuietDialogs, KeepsEveryWarningAndEchoesItWhereAsked)
{
    QuietDialogs dialogs;
    dialogs.warning("one", "title");
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    // Set after the first warning, so the file receives "two" alone while the list keeps both.
    dialogs.echo = echo;
    dialogs.warning("two", "title");
    EXPECT_EQ(dialogs.warnings, (std::vector<std::string>{"one", "two"}));
    // C requires repositioning between writing to a stream and reading from it.
    std::rewind(echo);
    char line[16] = {};
    ASSERT_NE(std::fgets(line, sizeof line, echo), nullptr);
    EXPECT_STREQ(line, "two\n");
    std::fclose(echo);
}

TEST(QuietServicesTest, TheSettingsInMemoryKeepWhatIsWrittenAndTheReadOnlyOnesNothing)
{
    MemorySettingsStore memory;
    EXPECT_EQ(memory.read("A", "S", "K", "default"), "default");
    EXPECT_TRUE(memory.write("A", "S", "K", "value"));
    EXPECT_EQ(memory.read("A", "S", "K", "default"), "value");
    // The three parts of the key are joined with slashes.
    EXPECT_EQ(memory.values.at("A/S/K"), "value");

    // Reads go through to memory, but a write is refused and leaves the value there unchanged.
    ReadOnlySettingsStore readOnly(memory);
    EXPECT_EQ(readOnly.read("A", "S", "K", "default"), "value");
    EXPECT_FALSE(readOnly.write("A", "S", "K", "other"));
    EXPECT_EQ(memory.read("A", "S", "K", "default"), "value");
}

TEST(QuietServicesTest, TheShellKeepsItsRequestsAndTheBeeperCounts)
{
    QuietServices quiet;
    EXPECT_TRUE(quiet.shell.openDocument("page.html"));
    EXPECT_TRUE(quiet.shell.startProgram("host", {"a"}, "work", IShell::WindowStyle::Normal));
    EXPECT_EQ(quiet.shell.opened, (std::vector<std::string>{"page.html"}));
    // Only the program's name is recorded here, not its arguments or folder.
    EXPECT_EQ(quiet.shell.started, (std::vector<std::string>{"host"}));
    quiet.beeper.beep();
    quiet.beeper.beep();
    EXPECT_EQ(quiet.beeper.beeps, 2);
    EXPECT_EQ(quiet.user.userName(), "reader");
}

}  // namespace
}  // namespace vmu::test
