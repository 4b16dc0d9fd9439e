/*
 * Tests that a file is replaced whole or keeps its old bytes, and that no temporary file is left
 * behind. One group of functions replaces or copies files in a single call; AtomicFileWriter
 * instead takes the content in pieces through append and puts it in place at commit. Failures come
 * from FaultyFileSystem, which fails a chosen kind of operation, or from PieceFailingFileSystem
 * below, which fails a chosen piece. Most checks compare the folder tree before and after the
 * attempt.
 */
#include <gtest/gtest.h>

#include "library/atomic_replace.h"

#include <memory>
#include <string_view>

#include "platform/forwarding_file_system.h"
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
    // The same target must give different names, or two writers at work on it would share one
    // temporary file. The folder must be the target's own, because a rename cannot be relied on to
    // replace a file across volumes.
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
    // The target's name belongs to a folder here, so there is no file that could be replaced.
    tree.dir("Mod/velmora.ini");
    const auto before = tree.snapshot();
    EXPECT_FALSE(ReplaceFileAtomically(fs, tree.path("Mod/velmora.ini"), "x"));
    EXPECT_EQ(tree.snapshot(), before);
}

TEST(AtomicReplace, CopyReplacesTheTargetByteForByte)
{
    TempTree tree;
    FaultyFileSystem fs;
    // The length is given because the text begins with a zero byte, at which a plain literal would
    // end. The line break and the high bytes would show any conversion of text on the way.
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
    // The first operation of this kind fails, whichever step of the copy it belongs to.
    fs.failNth(GetParam(), 1);
    EXPECT_FALSE(CopyFileAtomically(fs, tree.path("from"), tree.path("to")));
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

// The copy has to survive a failure in making the temporary file, in flushing it and in renaming
// it over the target.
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
    // The failure is chosen by path and not by count, so it hits the middle file however the steps
    // of the three replacements are ordered.
    fs.failPathsContaining(GetParam(), "b.zip");

    const std::vector<bool> replaced = ReplaceFilesEach(fs, {{tree.path("a.zip"), "new a"},
                                                             {tree.path("b.zip"), "new b"},
                                                             {tree.path("c.zip"), "new c"}});

    // There is one answer for each file in the order given, and a failure does not stop the files
    // after it.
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
    // An empty target path has to be refused like the others.
    EXPECT_FALSE(CopyFileAtomically(fs, tree.path("from"), ""));
    EXPECT_EQ(tree.snapshot(), before);
}

}  // namespace
}  // namespace vmu::test

namespace vmu::test {
namespace {

/// The real file system, whose file written in pieces fails at the nth piece (0: none).
class PieceFailingFileSystem final : public ForwardingFileSystem {
public:
    // Counted from 1. Since the count is raised before it is compared, it is never 0 at that
    // moment, and 0 therefore fails nothing.
    int failAt = 0;
    // Counts the pieces of all writers opened through this file system and is not reset between
    // them.
    int pieces = 0;

    std::unique_ptr<IPieceWriter> openForPieces(const std::string& path) override
    {
        std::unique_ptr<IPieceWriter> inner = ForwardingFileSystem::openForPieces(path);
        // A refusal to open is passed on as it is, so a Writer always has an inner writer to call.
        if (inner == nullptr) {
            return nullptr;
        }
        return std::make_unique<Writer>(*this, std::move(inner));
    }

private:
    // Keeps a reference to the file system for the shared count, so the file system must outlive
    // it; the tests declare theirs before the writer.
    class Writer final : public IPieceWriter {
    public:
        Writer(PieceFailingFileSystem& fs, std::unique_ptr<IPieceWriter> inner)
            : m_fs(fs), m_inner(std::move(inner))
        {
        }
        bool append(std::string_view bytes) override
        {
            // Only the piece whose number matches fails. Later ones would reach the disk again, so
            // it is up to AtomicFileWriter to remember the failure.
            if (++m_fs.pieces == m_fs.failAt) {
                // Half the piece reaches the disk, as when it fills up.
                m_inner->append(bytes.substr(0, bytes.size() / 2));
                return false;
            }
            return m_inner->append(bytes);
        }
        bool finish() override { return m_inner->finish(); }

    private:
        PieceFailingFileSystem& m_fs;
        std::unique_ptr<IPieceWriter> m_inner;
    };
};

// The pieces have 6, 100000 and 7 bytes, so a failing one leaves 3, 50000 or 3 bytes written.
const std::vector<std::string> kPieces = {"<html>", std::string(100000, 'x'), "</html>"};

TEST(AtomicFileWriter, PiecesBecomeTheFileAtTheCommitAndNoTemporaryStays)
{
    TempTree tree;
    PieceFailingFileSystem fs;
    tree.file("index.html", "old page");
    AtomicFileWriter writer(fs, tree.path("index.html"));
    for (const std::string& piece : kPieces) {
        ASSERT_TRUE(writer.append(piece));
    }
    // Until the commit the old page stands whole.
    EXPECT_EQ(tree.read("index.html"), "old page");
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(tree.read("index.html"), kPieces[0] + kPieces[1] + kPieces[2]);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

class FailedPiece : public ::testing::TestWithParam<int> {};

TEST_P(FailedPiece, LeavesTheOldFileWholeAndNoTemporaryFile)
{
    TempTree tree;
    PieceFailingFileSystem fs;
    fs.failAt = GetParam();
    tree.file("index.html", "old page");
    const auto before = tree.snapshot();
    {
        // The inner block ends the writer's life before the tree is compared, so that whatever its
        // destructor does is covered as well.
        AtomicFileWriter writer(fs, tree.path("index.html"));
        bool appended = true;
        for (const std::string& piece : kPieces) {
            // The call stands before the &&, so the remaining pieces are still offered after a
            // failure. The other way round the loop would skip them.
            appended = writer.append(piece) && appended;
        }
        EXPECT_FALSE(appended);
        EXPECT_FALSE(writer.ok());
        // Checked while the writer still lives: the temporary file must go at the failure, not
        // only with the destructor.
        EXPECT_TRUE(tree.temporaryFiles().empty());
        // A commit after a failed piece must refuse, or a page with a gap would replace the old
        // one.
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

// One run for each of the three pieces, so the failure comes at the start, in the middle and at
// the end.
INSTANTIATE_TEST_SUITE_P(Rows, FailedPiece, ::testing::Values(1, 2, 3));

// A file system that writes no pieces itself collects them for writeFile: its failures, and
// those of the flush and the rename, keep the old file as well.
class FailedStep : public ::testing::TestWithParam<Op> {};

TEST_P(FailedStep, LeavesTheOldFileWholeAndNoTemporaryFile)
{
    TempTree tree;
    FaultyFileSystem fs;
    tree.file("index.html", "old page");
    const auto before = tree.snapshot();
    fs.failNth(GetParam(), 1);
    AtomicFileWriter writer(fs, tree.path("index.html"));
    for (const std::string& piece : kPieces) {
        // The result is left unchecked, because a failure in these steps need only show at the
        // commit.
        writer.append(piece);
    }
    EXPECT_FALSE(writer.commit());
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, FailedStep, ::testing::Values(Op::Write, Op::Flush, Op::Rename));

TEST(AtomicFileWriter, WithoutACommitTheOldFileStaysAndTheTemporaryGoes)
{
    TempTree tree;
    PieceFailingFileSystem fs;
    tree.file("index.html", "old page");
    const auto before = tree.snapshot();
    {
        AtomicFileWriter writer(fs, tree.path("index.html"));
        ASSERT_TRUE(writer.append("new"));
        // Proves that there is a temporary file at this point; otherwise its absence after the
        // block would say nothing about the clean-up.
        EXPECT_EQ(tree.temporaryFiles().size(), 1u);
    }
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

TEST(AtomicFileWriter, AFileInAMissingFolderOrOverAFolderIsNotWritten)
{
    TempTree tree;
    PieceFailingFileSystem fs;
    tree.dir("index.html");
    // The first path lies in a folder that does not exist, the second is the folder made above. In
    // both cases the first append must already fail, not just the commit.
    for (const std::string& path : {tree.path("missing/index.html"), tree.path("index.html")}) {
        AtomicFileWriter writer(fs, path);
        EXPECT_FALSE(writer.append("new"));
        EXPECT_FALSE(writer.commit());
    }
    EXPECT_TRUE(tree.temporaryFiles().empty());
    EXPECT_TRUE(tree.exists("index.html"));
}

}  // namespace
}  // namespace vmu::test
