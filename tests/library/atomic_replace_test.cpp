#include <gtest/gtest.h>

#include "library/atomic_replace.h"
#include "platform/path_join.h"
#include "platform/process_id.h"
#include "support/faulty_file_system.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

TEST(AtomicReplace, TheTemporaryFileStandsBesideTheTargetUnderAFreshName)
{
    const std::string target = JoinPath("folder", "velmora.ini");
    const std::string first = TemporaryPathBeside(target);
    const std::string second = TemporaryPathBeside(target);
    EXPECT_EQ(PathFolder(first), "folder");
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsTemporaryName(std::string(PathLeaf(first))));
    EXPECT_FALSE(IsTemporaryName("velmora.ini"));
    // The writer's process id follows the mark, so that one can tell whose file it is.
    EXPECT_NE(first.find(".vmu-tmp-" + std::to_string(CurrentProcessId()) + "-"),
              std::string::npos);
}

TEST(AtomicReplace, ReplaceIntoAFolderPathChangesNothing)
{
    TempTree tree;
    FaultyFileSystem fs;
    tree.dir("Mod/velmora.ini");
    const auto before = tree.snapshot();
    EXPECT_FALSE(ReplaceFileAtomically(fs, tree.path("Mod/velmora.ini"), "x"));
    EXPECT_EQ(tree.snapshot(), before);
}

TEST(AtomicReplace, CopyReplacesTheTargetByteForByte)
{
    TempTree tree;
    FaultyFileSystem fs;
    tree.file("from", std::string("\x00\x98\xFF\r\n", 5));
    tree.file("to", "old");
    ASSERT_TRUE(CopyFileAtomically(fs, tree.path("from"), tree.path("to")));
    EXPECT_EQ(tree.read("to"), tree.read("from"));
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

class CopyFailure : public ::testing::TestWithParam<Op> {};

TEST_P(CopyFailure, LeavesTheTargetWholeAndNoTemporaryFile)
{
    TempTree tree;
    FaultyFileSystem fs;
    tree.file("from", "new list");
    tree.file("to", "old list");
    const auto before = tree.snapshot();
    fs.failNth(GetParam(), 1);
    EXPECT_FALSE(CopyFileAtomically(fs, tree.path("from"), tree.path("to")));
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, CopyFailure, ::testing::Values(Op::Copy, Op::Flush, Op::Rename));

class EachFailure : public ::testing::TestWithParam<Op> {};

// The middle file's step fails: it keeps its old bytes, the others take their new ones, and
// no temporary file is left.
TEST_P(EachFailure, ReplacesTheOthersAndLeavesTheFailedOneWhole)
{
    TempTree tree;
    FaultyFileSystem fs;
    for (const char* name : {"a.zip", "b.zip", "c.zip"}) {
        tree.file(name, std::string("old ") + name);
    }
    fs.failPathsContaining(GetParam(), "b.zip");

    const std::vector<bool> replaced = ReplaceFilesEach(fs, {{tree.path("a.zip"), "new a"},
                                                             {tree.path("b.zip"), "new b"},
                                                             {tree.path("c.zip"), "new c"}});

    EXPECT_EQ(replaced, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(tree.read("a.zip"), "new a");
    EXPECT_EQ(tree.read("b.zip"), "old b.zip");
    EXPECT_EQ(tree.read("c.zip"), "new c");
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, EachFailure, ::testing::Values(Op::Write, Op::Flush, Op::Rename));

TEST(AtomicReplace, CopyOfAMissingFileOrOntoAFolderChangesNothing)
{
    TempTree tree;
    FaultyFileSystem fs;
    tree.file("from", "list");
    tree.dir("folder");
    const auto before = tree.snapshot();
    EXPECT_FALSE(CopyFileAtomically(fs, tree.path("missing"), tree.path("to")));
    EXPECT_FALSE(CopyFileAtomically(fs, tree.path("from"), tree.path("folder")));
    EXPECT_FALSE(CopyFileAtomically(fs, tree.path("from"), ""));
    EXPECT_EQ(tree.snapshot(), before);
}

}  // namespace
}  // namespace vmu::test
