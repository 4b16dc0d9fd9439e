/*
 * Runs the choice of a library at program start against a real temporary folder tree, with
 * scripted dialog answers and settings held by the fixture. The fixture's tests go through
 * start(), which hands the same dialogs and settings to StartLibrary on every call, so a second
 * start in one test sees what the first one remembered. They compare the folder returned, the
 * requests the dialogs recorded and the settings left behind. Scripted answers have to be in place
 * before start() is called.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "listing/library_choice.h"
#include "listing/library_choice_texts.h"
#include "listing/start_library.h"
#include "platform/quiet_services.h"
#include "platform/real_file_system.h"
#include "support/scripted_dialogs.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

namespace texts = library_choice_texts;

class StartLibraryTest : public testing::Test {
protected:
    // The program folder holds just bin and so is no library yet, velmora passes as one through
    // its Dictionaries folder, and plain is the empty folder that makes the start ask a question.
    void SetUp() override
    {
        tree.dir("program/bin");
        tree.dir("velmora/Dictionaries");
        tree.dir("plain");
    }

    std::optional<std::string> start(const std::optional<std::string>& root = std::nullopt)
    {
        return StartLibrary(fs, dialogs, settings, root, tree.path("program"));
    }

    TempTree tree;
    RealFileSystem fs;
    ScriptedDialogs dialogs;
    MemorySettingsStore settings;
};

TEST_F(StartLibraryTest, NothingKnown_TheChooserAsksAndACancelWritesNothing)
{
    const auto before = tree.snapshot();
    EXPECT_EQ(start(), std::nullopt);
    // An ASSERT, because the next lines index the first request and must not run on an empty list.
    ASSERT_EQ(dialogs.libraryRequests.size(), 1u);
    EXPECT_EQ(dialogs.libraryRequests[0].text, texts::kFirstStartText);
    EXPECT_TRUE(dialogs.libraryRequests[0].recent.empty());
    EXPECT_TRUE(settings.values.empty());
    EXPECT_EQ(tree.snapshot(), before);
}

TEST_F(StartLibraryTest, AFolderThatIsNoTreeCancelledAtTheQuestion_WritesNothing)
{
    dialogs.libraryAnswers = {tree.path("plain")};
    dialogs.questionAnswers = {IDialogs::Answer::Cancel};
    EXPECT_EQ(start(), std::nullopt);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(StartLibraryTest, TheChosenLibraryIsRememberedAndFoundNextTime)
{
    dialogs.libraryAnswers = {tree.path("velmora")};
    EXPECT_EQ(start(), tree.path("velmora"));
    EXPECT_EQ(RememberedLibrary(settings), tree.path("velmora"));
    EXPECT_EQ(RecentLibraries(settings), std::vector<std::string>{tree.path("velmora")});

    const ResolvedLibrary next = ResolveLibrary(fs, settings, std::nullopt, tree.path("program"));
    EXPECT_EQ(next.source, LibrarySource::Remembered);
    EXPECT_EQ(next.folder, tree.path("velmora"));
    // And the next start opens it without asking.
    EXPECT_EQ(start(), tree.path("velmora"));
    // Still one request in total: the first start made it, the second took the remembered folder.
    EXPECT_EQ(dialogs.libraryRequests.size(), 1u);
}

TEST_F(StartLibraryTest, AFolderThatIsNoTreeTakenAnyway_IsRemembered)
{
    dialogs.libraryAnswers = {tree.path("plain")};
    dialogs.questionAnswers = {IDialogs::Answer::Yes};
    EXPECT_EQ(start(), tree.path("plain"));
    EXPECT_EQ(RememberedLibrary(settings), tree.path("plain"));
}

TEST_F(StartLibraryTest, RootOptionAndProgramFolder_AskNothingAndChangeNoSetting)
{
    EXPECT_EQ(start(tree.path("plain")), tree.path("plain"));
    // A Commentaries folder is enough to make the program folder a library. The start before this
    // one stored nothing, so its root option cannot leak into the next start.
    tree.dir("program/Commentaries");
    EXPECT_EQ(start(), tree.path("program"));
    EXPECT_TRUE(dialogs.libraryRequests.empty());
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(StartLibraryTest, ARememberedLibraryThatIsGone_IsNamedBeforeTheFirstStartText)
{
    ASSERT_TRUE(RememberLibrary(settings, tree.path("velmora")));
    // Remembered last, so this is the library the start looks for, while velmora drops back to the
    // recent ones. No such folder is ever made in the tree.
    ASSERT_TRUE(RememberLibrary(settings, tree.path("vanished")));
    dialogs.libraryAnswers = {std::nullopt};
    // A copy to compare with afterwards: a cancelled start keeps even the vanished folder in the
    // settings.
    const auto values = settings.values;

    EXPECT_EQ(start(), std::nullopt);

    ASSERT_EQ(dialogs.libraryRequests.size(), 1u);
    EXPECT_EQ(dialogs.libraryRequests[0].text, std::string(texts::kRememberedGone) + "\n" +
                                                   tree.path("vanished") + "\n\n" +
                                                   texts::kFirstStartText);
    // Only the recent ones still there.
    EXPECT_EQ(dialogs.libraryRequests[0].recent, std::vector<std::string>{tree.path("velmora")});
    EXPECT_EQ(settings.values, values);
}

TEST(FirstStartText, WithoutAGoneLibraryIsTheOneSentence)
{
    EXPECT_EQ(FirstStartText(""), texts::kFirstStartText);
}

}  // namespace
}  // namespace vmu::test
