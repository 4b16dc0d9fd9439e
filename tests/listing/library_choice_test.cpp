/*
 * Checks how the library folder is recognised, chosen, remembered and asked for. Real folders are
 * made in a TempTree, while settings live in memory and dialog answers are scripted. The tree
 * check runs through the other steps: ResolveLibrary takes the program's folder only when it is a
 * tree, and PickLibrary asks a question about a folder that is not.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "listing/library_choice.h"
#include "platform/quiet_services.h"
#include "platform/real_file_system.h"
#include "support/scripted_dialogs.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

struct TreeRow {
    const char* name;
    std::vector<std::string> files;    // relative paths written empty
    std::vector<std::string> folders;  // relative folders made
    bool isTree;
};

class TreeTest : public testing::TestWithParam<TreeRow> {};

TEST_P(TreeTest, FolderIsATreeOnlyWithAPartOfVelmora)
{
    const TreeRow& row = GetParam();
    TempTree tree;
    // The files are empty, so a row marked true is recognised by names alone, not by contents.
    for (const std::string& file : row.files) {
        tree.file(file, "");
    }
    for (const std::string& folder : row.folders) {
        tree.dir(folder);
    }
    RealFileSystem fs;
    EXPECT_EQ(IsVelmoraTree(fs, tree.root()), row.isTree);
}

// A descriptor counts one level below the root but not two: Bible/velmora.ini makes a tree,
// a/b/velmora.ini does not. The kind of entry matters as well, since Dictionaries is enough as a
// folder but not as a file.
INSTANTIATE_TEST_SUITE_P(
    Parts, TreeTest,
    testing::Values(TreeRow{"Empty", {}, {}, false},
                    TreeRow{"Dictionaries", {}, {"Dictionaries"}, true},
                    TreeRow{"Commentaries", {}, {"Commentaries"}, true},
                    TreeRow{"CategoryList", {"categories.lst"}, {}, true},
                    TreeRow{"HostInAnyCase", {"VELMORA.EXE"}, {}, true},
                    TreeRow{"OtherProgram", {"other.exe", "readme.txt"}, {"bin"}, false},
                    TreeRow{"InstalledModule", {"Bible/velmora.ini"}, {}, true},
                    TreeRow{"ReserveModule", {"Bible/velmora"}, {}, true},
                    TreeRow{"DescriptorTwoLevelsDown", {"a/b/velmora.ini"}, {}, false},
                    TreeRow{"DictionariesAsAFile", {"Dictionaries"}, {}, false}),
    [](const testing::TestParamInfo<TreeRow>& info) { return std::string(info.param.name); });

TEST(IsVelmoraTree, MissingFolderAndEmptyNameAreNoTree)
{
    TempTree tree;
    RealFileSystem fs;
    EXPECT_FALSE(IsVelmoraTree(fs, tree.path("missing")));
    EXPECT_FALSE(IsVelmoraTree(fs, ""));
}

// Each source present or absent: --root, the program's folder as a tree or not, a remembered
// library present, gone or never stored.
struct OrderRow {
    const char* name;
    bool rootOption;
    bool programFolderIsTree;
    const char* remembered;  // "tree", "gone" or "" for none
    LibrarySource source;
    const char* folder;  // "root", "program", "remembered" or ""
};

class ResolveTest : public testing::TestWithParam<OrderRow> {};

TEST_P(ResolveTest, LibraryComesFromTheFirstSourceThatGivesOne)
{
    const OrderRow& row = GetParam();
    TempTree tree;
    // A bare folder, so the rows with --root also show that the option is taken without the tree
    // check.
    tree.dir("given");
    // bin alone does not make a tree; the Dictionaries folder added below does.
    tree.dir("program/bin");
    if (row.programFolderIsTree) {
        tree.dir("program/Dictionaries");
    }
    tree.dir("chosen/Commentaries");
    MemorySettingsStore settings;
    // The folder vanished is never created. For a row with no remembered library this value is
    // computed but not stored.
    const std::string remembered =
        std::string(row.remembered) == "gone" ? tree.path("vanished") : tree.path("chosen");
    if (*row.remembered != '\0') {
        ASSERT_TRUE(RememberLibrary(settings, remembered));
    }
    RealFileSystem fs;
    const std::optional<std::string> root =
        row.rootOption ? std::optional<std::string>(tree.path("given")) : std::nullopt;

    const ResolvedLibrary resolved = ResolveLibrary(fs, settings, root, tree.path("program"));

    EXPECT_EQ(resolved.source, row.source);
    const std::string folder = row.folder;
    const std::string expected = folder == "root"         ? tree.path("given")
                                 : folder == "program"    ? tree.path("program")
                                 : folder == "remembered" ? remembered
                                                          : std::string();
    EXPECT_EQ(resolved.folder, expected);
    // The lost folder is reported only when no other source gives a library. In
    // ProgramTreeWhenRememberedGone the program's folder answers, so the field is expected empty
    // although the stored folder is gone.
    EXPECT_EQ(resolved.rememberedGone,
              std::string(row.remembered) == "gone" && row.source == LibrarySource::None
                  ? remembered
                  : std::string());
}

// The order is --root, then the program's folder, then the remembered one; a source that fails
// lets the next one answer, and None comes with an empty folder.
INSTANTIATE_TEST_SUITE_P(
    Sources, ResolveTest,
    testing::Values(
        OrderRow{"RootBeatsEverything", true, true, "tree", LibrarySource::RootOption, "root"},
        OrderRow{"RootNeedNotBeATree", true, false, "", LibrarySource::RootOption, "root"},
        OrderRow{"ProgramTreeBeatsRemembered", false, true, "tree", LibrarySource::ProgramFolder,
                 "program"},
        OrderRow{"RememberedWhenProgramIsNoTree", false, false, "tree", LibrarySource::Remembered,
                 "remembered"},
        OrderRow{"NothingKnown", false, false, "", LibrarySource::None, ""},
        OrderRow{"RememberedGone", false, false, "gone", LibrarySource::None, ""},
        OrderRow{"ProgramTreeWhenRememberedGone", false, true, "gone", LibrarySource::ProgramFolder,
                 "program"}),
    [](const testing::TestParamInfo<OrderRow>& info) { return std::string(info.param.name); });

TEST(RememberLibrary, RecentListKeepsTheLatestFirstWithoutRepeats)
{
    MemorySettingsStore settings;
    // Storing /b again moves it: after /a, /b, /c the list is /c, /b, /a, and the second /b turns
    // it into /b, /c, /a.
    for (const char* folder : {"/a", "/b", "/c", "/b"}) {
        ASSERT_TRUE(RememberLibrary(settings, folder));
    }
    EXPECT_EQ(RememberedLibrary(settings), "/b");
    EXPECT_EQ(RecentLibraries(settings), (std::vector<std::string>{"/b", "/c", "/a"}));

    // Two more than the list can hold, so the earlier folders drop out, and /more0 and /more1 with
    // them. The last index is kRecentLibraryCount + 1, hence the name expected in front.
    for (std::size_t i = 0; i < kRecentLibraryCount + 2; ++i) {
        RememberLibrary(settings, "/more" + std::to_string(i));
    }
    EXPECT_EQ(RecentLibraries(settings).size(), kRecentLibraryCount);
    EXPECT_EQ(RecentLibraries(settings).front(), "/more" + std::to_string(kRecentLibraryCount + 1));
}

TEST(RememberLibrary, NameThatIsNotUtf8IsNotStored)
{
    MemorySettingsStore settings;
    // The bytes after /home/ are not valid UTF-8: 0xC7 opens a two-byte sequence, but 0xE0 is no
    // continuation byte. The call reports false and leaves the store untouched.
    EXPECT_FALSE(RememberLibrary(settings, "/home/\xC7\xE0\xEA\xE0\xE7"));
    EXPECT_TRUE(settings.values.empty());
}

TEST(PickLibrary, FolderThatIsNoTreeIsExplainedAndMayBeTakenOrReplaced)
{
    TempTree tree;
    tree.dir("plain");
    tree.dir("velmora/Dictionaries");
    RealFileSystem fs;

    ScriptedDialogs anyway;
    anyway.libraryAnswers = {tree.path("plain")};
    // Yes takes the folder as it is after a single question, whose text names that folder.
    anyway.questionAnswers = {IDialogs::Answer::Yes};
    EXPECT_EQ(PickLibrary(fs, anyway, "text", {}), tree.path("plain"));
    ASSERT_EQ(anyway.questions.size(), 1u);
    EXPECT_NE(anyway.questions[0].text.find(tree.path("plain")), std::string::npos);

    ScriptedDialogs another;
    another.libraryAnswers = {tree.path("plain"), tree.path("velmora")};
    // No opens the library dialog again, with the same recent list as before; the second answer is
    // a tree and is returned.
    another.questionAnswers = {IDialogs::Answer::No};
    EXPECT_EQ(PickLibrary(fs, another, "text", {"/recent"}), tree.path("velmora"));
    ASSERT_EQ(another.libraryRequests.size(), 2u);
    EXPECT_EQ(another.libraryRequests[1].recent, std::vector<std::string>{"/recent"});

    ScriptedDialogs cancelled;
    cancelled.libraryAnswers = {tree.path("plain")};
    // Cancel gives nullopt even though a folder had been picked.
    cancelled.questionAnswers = {IDialogs::Answer::Cancel};
    EXPECT_EQ(PickLibrary(fs, cancelled, "text", {}), std::nullopt);

    // No library answer is scripted, which plays the dialog being closed: the result is nullopt
    // and no question follows.
    ScriptedDialogs closed;
    EXPECT_EQ(PickLibrary(fs, closed, "text", {}), std::nullopt);
    EXPECT_TRUE(closed.questions.empty());
}

}  // namespace
}  // namespace vmu::test
