/*
 * Reads files of several kinds through RealFileSystem and checks that ordinary ones come back
 * whole, while a folder, a missing file, an empty path or a pipe gives no value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    // A read that treated the content as a C string would stop here, after 123456 of the 200000
    // bytes.
    large[123456] = '\0';
    tree.file("a.txt", "abc\r\n");
    tree.file("large.bin", large);
    tree.file("empty.txt", "");
    std::filesystem::create_directories(tree.path("folder"));

    EXPECT_EQ(fs.readOrdinaryFile(tree.path("a.txt")), std::optional<std::string>("abc\r\n"));
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("large.bin")), std::optional<std::string>(large));
    // An empty file is a successful read of no bytes, distinct from the nullopt of a refusal.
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

}  // namespace
}  // namespace vmu::test
