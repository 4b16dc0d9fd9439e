#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/real_file_system.h"
#include "support/locked_file.h"
#include "support/temp_tree.h"

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vmu::test {
namespace {

using Names = std::vector<std::string>;

Names sorted(Names names)
{
    std::sort(names.begin(), names.end());
    return names;
}

class RealFileSystemTest : public ::testing::Test {
protected:
    TempTree tree;
    RealFileSystem fs;
};

TEST_F(RealFileSystemTest, TellsFilesFromFolders)
{
    tree.file("a.txt", "x");
    tree.dir("Мой модуль");
    EXPECT_TRUE(fs.isFile(tree.path("a.txt")));
    EXPECT_FALSE(fs.isFile(tree.path("Мой модуль")));
    EXPECT_FALSE(fs.isFile(tree.path("missing")));
    EXPECT_FALSE(fs.isFile(""));
    EXPECT_TRUE(fs.isDirectory(tree.path("Мой модуль")));
    EXPECT_FALSE(fs.isDirectory(tree.path("a.txt")));
    EXPECT_FALSE(fs.isDirectory(""));
    EXPECT_NE(fs.attributes(tree.path("a.txt")), 0u);
    EXPECT_EQ(fs.attributes(tree.path("missing")), 0u);
}

TEST_F(RealFileSystemTest, ListsFilesBySuffixWithoutRegardToLetterCase)
{
    tree.file("Dictionaries/a.idx", "");
    tree.file("Dictionaries/B.IDX", "");
    tree.file("Dictionaries/Словарь Даля.Idx", "");
    tree.file("Dictionaries/a.htm", "");
    tree.file("Dictionaries/idx", "");
    tree.dir("Dictionaries/folder.idx");
    EXPECT_EQ(sorted(fs.listFiles(tree.path("Dictionaries"), ".idx")),
              sorted({"a.idx", "B.IDX", "Словарь Даля.Idx"}));
    EXPECT_EQ(fs.listFiles(tree.path("Missing"), ".idx"), Names{});
    EXPECT_EQ(fs.listFiles(tree.path("Dictionaries/a.idx"), ".idx"), Names{});
}

TEST_F(RealFileSystemTest, ListsSubfoldersByTheirNamesOnly)
{
    tree.dir("RST");
    tree.dir("Мой модуль");
    tree.dir("RST/Inner");
    tree.file("velmora.ini", "");
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())), sorted({"RST", "Мой модуль"}));
    EXPECT_EQ(fs.listSubfolders(tree.path("Missing")), Names{});
    EXPECT_EQ(fs.listSubfolders(""), Names{});
}

TEST_F(RealFileSystemTest, ReadsAndWritesWholeFilesByteForByte)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    bytes += std::string(200000, '\x98');  // more than one read buffer
    ASSERT_TRUE(fs.writeFile(tree.path("a.bin"), bytes));
    ASSERT_TRUE(fs.flushFile(tree.path("a.bin")));
    EXPECT_EQ(fs.readFile(tree.path("a.bin")), bytes);
    EXPECT_EQ(tree.read("a.bin"), bytes);
    ASSERT_TRUE(fs.writeFile(tree.path("a.bin"), "short"));
    EXPECT_EQ(tree.read("a.bin"), "short");
    EXPECT_EQ(fs.readFile(tree.path("empty")), std::nullopt);
    tree.file("empty", "");
    EXPECT_EQ(fs.readFile(tree.path("empty")), std::string());
}

TEST_F(RealFileSystemTest, ReadOrdinaryFileReadsOnlyWhatIsFileShows)
{
    tree.file("a.txt", "content\r\n");
    tree.file("empty", "");
    tree.dir("folder");
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("a.txt")), "content\r\n");
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("empty")), std::string());
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("folder")), std::nullopt);
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("missing")), std::nullopt);
    EXPECT_EQ(fs.readOrdinaryFile(""), std::nullopt);
    const std::string big(3 << 20, '\xC0');
    tree.file("big", big);
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("big")), big);
}

TEST_F(RealFileSystemTest, ReadingAFolderOrWritingIntoAMissingFolderFails)
{
    tree.dir("folder");
    EXPECT_EQ(fs.readFile(tree.path("folder")), std::nullopt);
    EXPECT_FALSE(fs.writeFile(tree.path("folder"), "x"));
    EXPECT_FALSE(fs.writeFile(tree.path("missing/a.txt"), "x"));
    EXPECT_FALSE(fs.flushFile(tree.path("missing/a.txt")));
}

TEST_F(RealFileSystemTest, RenameAndCopyReplaceTheTarget)
{
    tree.file("from", "new");
    tree.file("to", "old");
    ASSERT_TRUE(fs.renameFile(tree.path("from"), tree.path("to")));
    EXPECT_FALSE(tree.exists("from"));
    EXPECT_EQ(tree.read("to"), "new");

    tree.file("other", "other");
    ASSERT_TRUE(fs.copyFile(tree.path("other"), tree.path("to")));
    EXPECT_EQ(tree.read("to"), "other");
    EXPECT_EQ(tree.read("other"), "other");
    EXPECT_FALSE(fs.copyFile(tree.path("missing"), tree.path("to")));
    EXPECT_EQ(tree.read("to"), "other");
}

TEST_F(RealFileSystemTest, RenameOverAFolderFailsAndLeavesBoth)
{
    tree.file("from", "x");
    tree.dir("to/inside");
    EXPECT_FALSE(fs.renameFile(tree.path("from"), tree.path("to")));
    EXPECT_TRUE(tree.exists("from"));
    EXPECT_TRUE(tree.exists("to/inside"));
}

TEST_F(RealFileSystemTest, RemoveFileDeletesFilesOnly)
{
    tree.file("a.txt", "x");
    tree.dir("folder.lst");
    EXPECT_TRUE(fs.removeFile(tree.path("a.txt")));
    EXPECT_FALSE(tree.exists("a.txt"));
    EXPECT_FALSE(fs.removeFile(tree.path("a.txt")));
    EXPECT_FALSE(fs.removeFile(tree.path("folder.lst")));
    EXPECT_TRUE(tree.exists("folder.lst"));
    EXPECT_FALSE(fs.removeFile(""));
}

TEST_F(RealFileSystemTest, AnImmutableFileIsNeitherReplacedNorRemoved)
{
    tree.file("a.txt", "old");
    tree.file("new", "new");
    const ImmutableOnDisk lock(tree.path("a.txt"));
    if (!lock.held()) {
        GTEST_SKIP() << "this file system or user cannot make a file immutable (chattr +i)";
    }
    EXPECT_FALSE(fs.renameFile(tree.path("new"), tree.path("a.txt")));
    EXPECT_FALSE(fs.removeFile(tree.path("a.txt")));
    EXPECT_FALSE(fs.writeFile(tree.path("a.txt"), "x"));
    EXPECT_EQ(fs.readFile(tree.path("a.txt")), "old");
}

#ifdef __linux__
TEST_F(RealFileSystemTest, AFolderThatCannotBeListedGivesNoNames)
{
    tree.dir("Locked/Inner");
    ASSERT_EQ(::chmod(tree.path("Locked").c_str(), 0), 0);
    const bool refused = ::access(tree.path("Locked").c_str(), R_OK) != 0;
    const Names names = fs.listSubfolders(tree.path("Locked"));
    ::chmod(tree.path("Locked").c_str(), 0755);
    if (!refused) {
        GTEST_SKIP() << "permissions do not stop this process from listing (running as root)";
    }
    EXPECT_EQ(names, Names{});
}

TEST_F(RealFileSystemTest, ALinkToAFolderIsListedAsASubfolderAndALinkToAFileIsNot)
{
    tree.dir("Real");
    tree.file("file.txt", "x");
    std::filesystem::create_directory_symlink(tree.path("Real"), tree.path("Linked"));
    std::filesystem::create_symlink(tree.path("file.txt"), tree.path("FileLink"));
    std::filesystem::create_symlink(tree.path("nowhere"), tree.path("Dangling"));
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())), sorted({"Linked", "Real"}));
}

TEST_F(RealFileSystemTest, APipeIsNoOrdinaryFile)
{
    ASSERT_EQ(::mkfifo(tree.path("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(fs.isFile(tree.path("pipe")));
    EXPECT_EQ(fs.listFiles(tree.root(), "pipe"), Names{});
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("pipe")), std::nullopt)
        << "refused without waiting for a writer";
}
#endif

}  // namespace
}  // namespace vmu::test
