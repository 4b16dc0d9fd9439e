#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/real_file_system.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

TEST(RealFileSystemReadOrdinaryFile, ReadsFilesWholeAndRefusesWhatIsFileRefuses)
{
    TempTree tree;
    RealFileSystem fs;
    std::string large(200000, 'x');
    large[123456] = '\0';
    tree.file("a.txt", "abc\r\n");
    tree.file("large.bin", large);
    tree.file("empty.txt", "");
    std::filesystem::create_directories(tree.path("folder"));

    EXPECT_EQ(fs.readOrdinaryFile(tree.path("a.txt")), std::optional<std::string>("abc\r\n"));
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("large.bin")), std::optional<std::string>(large));
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("empty.txt")), std::optional<std::string>(""));
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("folder")), std::nullopt);
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("missing")), std::nullopt);
    EXPECT_EQ(fs.readOrdinaryFile(""), std::nullopt);
    EXPECT_EQ(fs.readFile(tree.path("large.bin")), std::optional<std::string>(large));
#ifndef _WIN32
    // A named pipe without a writer is refused at once instead of waiting for one.
    ASSERT_EQ(::mkfifo(tree.path("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(fs.isFile(tree.path("pipe")));
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("pipe")), std::nullopt);
#endif
}

TEST(RealFileSystemListing, ListsFoldersAndFilesOfTheirKindWithLinksFollowed)
{
    TempTree tree;
    RealFileSystem fs;
    tree.file("Dictionaries/a.idx", "A");
    tree.file("Dictionaries/B.IDX", "B");
    tree.file("Dictionaries/c.htm", "C");
    tree.file("Module/velmora.ini", "x");
    std::filesystem::create_directories(tree.path("Dictionaries/Temp"));
    std::filesystem::create_directories(tree.path("Dictionaries/folder.idx"));
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
#ifndef _WIN32
    std::filesystem::create_directory_symlink(tree.path("Module"), tree.path("Linked"));
    std::filesystem::create_symlink(tree.path("Dictionaries/a.idx"),
                                    tree.path("Dictionaries/l.idx"));
    std::filesystem::create_symlink(tree.path("nowhere"), tree.path("Dictionaries/dangling.idx"));
    std::filesystem::create_symlink(tree.path("nowhere"), tree.path("Dangling"));
    EXPECT_EQ(sorted(fs.listFiles(tree.path("Dictionaries"), ".idx")),
              (std::vector<std::string>{"B.IDX", "a.idx", "l.idx"}));
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())),
              (std::vector<std::string>{"Dictionaries", "Linked", "Module"}));
#else
    EXPECT_EQ(sorted(fs.listFiles(tree.path("Dictionaries"), ".idx")),
              (std::vector<std::string>{"B.IDX", "a.idx"}));
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())),
              (std::vector<std::string>{"Dictionaries", "Module"}));
#endif
    EXPECT_EQ(sorted(fs.listSubfolders(tree.path("Dictionaries"))),
              (std::vector<std::string>{"Temp", "folder.idx"}));
    EXPECT_TRUE(fs.listSubfolders(tree.path("missing")).empty());
    EXPECT_TRUE(fs.listFiles(tree.path("missing"), ".idx").empty());
    EXPECT_TRUE(fs.listSubfolders("").empty());
}

}  // namespace
}  // namespace vmu::test
