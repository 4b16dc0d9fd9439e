/*
 * Checks how TextFiles reads and writes whole files as Windows-1251 bytes while its callers work
 * in UTF-8, and how PieceRecord writes bytes in pieces without converting them. The files lie in a
 * temporary tree, and most tests go through a file system that can be told to fail, so a failure
 * can be followed by a look at the disk. A write must either replace the old file as a whole or
 * leave it untouched, with no temporary file behind. A read that fails gives empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/text_files.h"

#include "library/change_journal.h"
#include "platform/real_file_system.h"
#include "support/faulty_file_system.h"
#include "support/locked_file.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

// Members are built in the order they are declared, and files takes the file system in its
// constructor, so it has to stay below it.
class TextFilesTest : public ::testing::Test {
protected:
    TempTree tree;
    FaultyFileSystem fs;
    TextFiles files{fs};
};

// make lays out the tree before the read. It is a plain function pointer, so the lambdas in the
// rows can capture nothing.
struct ReadRow {
    const char* name;
    void (*make)(const TempTree&);
    const char* path;  // relative to the tree; nullptr for the empty path
    std::string text;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const ReadRow& row, std::ostream* out)
{
    *out << row.name;
}

class ReadF : public TextFilesTest, public ::testing::WithParamInterface<ReadRow> {};

TEST_P(ReadF, GivesTheWholeTextOrEmptyText)
{
    const ReadRow& row = GetParam();
    row.make(tree);
    // Taken after make, so the compare below shows that the read itself neither creates nor
    // changes a file, even for a missing path.
    const auto before = tree.snapshot();
    EXPECT_EQ(files.ReadF(row.path == nullptr ? std::string{} : tree.path(row.path)), row.text);
    EXPECT_EQ(tree.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadF,
    ::testing::Values(
        ReadRow{"MissingFile", [](const TempTree&) {}, "none.txt", ""},
        ReadRow{"Folder", [](const TempTree& t) { t.dir("folder"); }, "folder", ""},
        ReadRow{"EmptyPath", [](const TempTree& t) { t.file("a.txt", "x"); }, nullptr, ""},
        ReadRow{"EmptyFile", [](const TempTree& t) { t.file("a.txt", ""); }, "a.txt", ""},
        ReadRow{"CrLfKept", [](const TempTree& t) { t.file("a.txt", "A\r\nB\r\n"); }, "a.txt",
                "A\r\nB\r\n"},
        ReadRow{"CodePageBytes",
                [](const TempTree& t) { t.file("a.txt", "\xCC\xE8\xF0\r\n\xA8\xB8"); }, "a.txt",
                "Мир\r\nЁё"},
        ReadRow{"NulBytesKept", [](const TempTree& t) { t.file("a.txt", std::string("a\0b", 3)); },
                "a.txt", std::string("a\0b", 3)},
        ReadRow{"NoByteOrderMarkRead",
                [](const TempTree& t) {
                    // The literal is cut before the A because A is a hex digit and would be taken
                    // into the escape before it. Read as Windows-1251, EF BB BF is п, » and ї,
                    // which in UTF-8 is D0 BF, C2 BB and D1 97.
                    t.file("a.txt",
                           "\xEF\xBB\xBF"
                           "A");
                },
                "a.txt",
                "\xD0\xBF\xC2\xBB\xD1\x97"
                "A"}),  // the three bytes as the code page reads them
    [](const ::testing::TestParamInfo<ReadRow>& info) { return std::string(info.param.name); });

TEST_F(TextFilesTest, ReadFOfAFileThatCannotBeReadGivesEmptyText)
{
    tree.file("locked.txt", "content");
    fs.failPathsContaining(Op::Read, "locked");
    EXPECT_EQ(files.ReadF(tree.path("locked.txt")), "");
}

TEST_F(TextFilesTest, RecordFWritesEveryByteBackAsItWasRead)
{
    std::string bytes;
    // Covers every byte value, among them 0x98, to which Windows-1251 gives no character; it too
    // has to survive the way to UTF-8 and back.
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    tree.file("all.bin", bytes);
    const std::string text = files.ReadF(tree.path("all.bin"));
    ASSERT_TRUE(files.RecordF(tree.path("copy.bin"), text));
    EXPECT_EQ(tree.read("copy.bin"), bytes);
}

TEST_F(TextFilesTest, RecordFReplacesTheWholeContentAndAppendsNothing)
{
    tree.file("a.txt", "a long old content\r\nwith two lines\r\n");
    ASSERT_TRUE(files.RecordF(tree.path("a.txt"), "Новое"));
    // Five bytes, one for each Cyrillic letter, where the UTF-8 text passed in has ten.
    EXPECT_EQ(tree.read("a.txt"), "\xCD\xEE\xE2\xEE\xE5");
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

TEST_F(TextFilesTest, RecordFCreatesAMissingFileAndWritesEmptyText)
{
    ASSERT_TRUE(files.RecordF(tree.path("new.txt"), "A\r\nB"));
    EXPECT_EQ(tree.read("new.txt"), "A\r\nB");
    ASSERT_TRUE(files.RecordF(tree.path("new.txt"), ""));
    EXPECT_TRUE(tree.exists("new.txt"));
    EXPECT_EQ(tree.read("new.txt"), "");
}

TEST_F(TextFilesTest, RecordFReplacesACharacterTheCodePageCannotHold)
{
    ASSERT_TRUE(files.RecordF(tree.path("a.txt"), "α=1"));
    // Greek α is not in Windows-1251; the write still succeeds, with a question mark in its place.
    EXPECT_EQ(tree.read("a.txt"), "?=1");
}

TEST_F(TextFilesTest, RecordFWithAnEmptyPathWritesNothing)
{
    tree.file("a.txt", "old");
    const auto before = tree.snapshot();
    EXPECT_FALSE(files.RecordF("", "text"));
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_EQ(fs.count(Op::Write), 0);
}

TEST_F(TextFilesTest, RecordFOnAFolderOrInAMissingFolderChangesNothing)
{
    tree.dir("folder");
    const auto before = tree.snapshot();
    EXPECT_FALSE(files.RecordF(tree.path("folder"), "text"));
    EXPECT_FALSE(files.RecordF(tree.path("missing/a.txt"), "text"));
    EXPECT_EQ(tree.snapshot(), before);
}

struct FailureRow {
    const char* name;
    Op op;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const FailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class RecordFFailure : public TextFilesTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(RecordFFailure, LeavesTheOldFileWholeAndNoTemporaryFile)
{
    tree.file("Mod/velmora.ini", "BibleName = Old\r\nBible = Y\r\n");
    const auto before = tree.snapshot();
    fs.failNth(GetParam().op, 1);
    EXPECT_FALSE(files.RecordF(tree.path("Mod/velmora.ini"), "BibleName = New\r\n"));
    // Proves that the step named by the row was reached and failed. Without it the test would also
    // pass if RecordF gave up earlier.
    EXPECT_EQ(fs.failures(), 1);
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, RecordFFailure,
                         ::testing::Values(FailureRow{"Write", Op::Write},
                                           FailureRow{"Flush", Op::Flush},
                                           FailureRow{"Rename", Op::Rename}),
                         [](const ::testing::TestParamInfo<FailureRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TextFilesTest, RecordFOnAnImmutableFileLeavesItWholeAndNoTemporaryFile)
{
    tree.file("Mod/velmora.ini", "BibleName = Old\r\n");
    const auto before = tree.snapshot();
    const ImmutableOnDisk lock(tree.path("Mod/velmora.ini"));
    if (!lock.held()) {
        GTEST_SKIP() << "this file system or user cannot make a file immutable (chattr +i)";
    }
    EXPECT_FALSE(files.RecordF(tree.path("Mod/velmora.ini"), "BibleName = New\r\n"));
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

TEST_F(TextFilesTest, ReadFOfAFileWithoutReadPermissionGivesEmptyText)
{
    tree.file("a.txt", "secret");
    const UnreadableOnDisk lock(tree.path("a.txt"));
    // Where the lock has no effect the read would succeed, so the test is skipped rather than
    // failed.
    if (!lock.held()) {
        GTEST_SKIP() << "permissions do not stop this process from reading (running as root)";
    }
    EXPECT_EQ(files.ReadF(tree.path("a.txt")), "");
}

}  // namespace
}  // namespace vmu::test

namespace vmu::test {
namespace {

TEST(PieceRecord, WritesThePiecesAsStoredAndInAJournalScopeCanBeUndone)
{
    TempTree tree;
    RealFileSystem fs;
    const TextFiles files(fs, tree.root());
    tree.file("index.html", "old page");
    {
        // The braces end the record first and then the journal scope, so the change is complete
        // before it is undone below.
        const JournalScope scope(fs, tree.root(), "оглавление");
        PieceRecord record(files, tree.path("index.html"));
        ASSERT_TRUE(record.append("<p>\xC0\xE1\x98</p>"));
        ASSERT_TRUE(record.append(std::string(70000, 'x')));
        ASSERT_TRUE(record.commit());
    }
    EXPECT_EQ(tree.read("index.html"), "<p>\xC0\xE1\x98</p>" + std::string(70000, 'x'));
    EXPECT_TRUE(tree.temporaryFiles().empty());

    EXPECT_TRUE(UndoLastChange(fs, tree.root()).done());
    EXPECT_EQ(tree.read("index.html"), "old page");
}

TEST(PieceRecord, WithoutACommitOrAfterAFailedWriteTheOldFileStays)
{
    TempTree tree;
    FaultyFileSystem fs;
    const TextFiles files(fs, tree.root());
    tree.file("index.html", "old page");
    for (const bool commit : {false, true}) {
        // The first round ends without a commit; the second commits after its first write was made
        // to fail. In both, the record is destroyed at the end of the round, and the old page must
        // still be there.
        fs.failNth(Op::Write, commit ? 1 : 0);
        PieceRecord record(files, tree.path("index.html"));
        // The result is not checked because the failure may show here or only at commit; commit
        // must report it in either case.
        record.append("new page");
        if (commit) {
            EXPECT_FALSE(record.commit());
        }
    }
    EXPECT_EQ(tree.read("index.html"), "old page");
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

}  // namespace
}  // namespace vmu::test
