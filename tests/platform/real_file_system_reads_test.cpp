/*
 * Reads and lists real files and checks content, lengths, stamps and refusals. The central table
 * asks three file systems for the start of the same file, once as a new string and once into a
 * reused buffer, and expects equal answers apart from the stamp. Further tests cover files that
 * report no size, a file too large to be read whole, and folders with links in them. Everything is
 * built in a temporary tree, apart from one file under /proc.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/forwarding_file_system.h"
#include "platform/real_file_system.h"
#include "support/file_stamps.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

TEST(RealFileSystemReadOrdinaryFile, ReadsFilesWholeAndRefusesWhatIsFileRefuses)
{
    TempTree tree;
    RealFileSystem fs;
    std::string large(200000, 'x');
    // The zero byte inside shows that the length comes from the file and not from the first zero.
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

// ---- The start of a file ----

/// The real file system with the interface's own read of a file's start: the whole file read
/// and cut.
class WholeReadCut final : public ForwardingFileSystem {
public:
    std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& path,
                                                     std::size_t maxBytes) override
    {
        // The interface's own read, past ForwardingFileSystem's forwarding, is the one wanted.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        return IFileSystem::readOrdinaryFilePrefix(path, maxBytes);
    }
};

struct PrefixRow {
    std::size_t fileSize;
    std::size_t maxBytes;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const PrefixRow& row, std::ostream* out)
{
    *out << row.fileSize << " bytes, at most " << row.maxBytes;
}

class ReadOrdinaryFilePrefix : public ::testing::TestWithParam<PrefixRow> {};

TEST_P(ReadOrdinaryFilePrefix, GivesTheStartUpToTheBoundAndTheWholeLength)
{
    const PrefixRow& row = GetParam();
    TempTree tree;
    std::string bytes;
    for (std::size_t i = 0; i < row.fileSize; ++i) {
        // As 7 and 256 share no factor, the pattern repeats only after 256 bytes: 0, 7, 14 and so
        // on, with i = 37 giving 259 % 256 = 3. A read that starts a few bytes off therefore does
        // not match.
        bytes.push_back(static_cast<char>(i * 7 % 256));
    }
    tree.file("f.bin", bytes);
    // For a file of 5 bytes, a bound of 4 gives 4 bytes and a bound of 6 gives all 5.
    const std::string expected = bytes.substr(0, std::min(row.fileSize, row.maxBytes));

    RealFileSystem real;
    WholeReadCut whole;
    ForwardingFileSystem forwarding;
    // The direct read, the whole read cut down and the forwarded read must be interchangeable for
    // a caller.
    for (IFileSystem* fs : std::initializer_list<IFileSystem*>{&real, &whole, &forwarding}) {
        const std::optional<FilePrefix> prefix =
            fs->readOrdinaryFilePrefix(tree.path("f.bin"), row.maxBytes);
        ASSERT_TRUE(prefix.has_value());
        EXPECT_EQ(prefix->bytes, expected);
        // The size is that of the whole file, even when fewer bytes were read.
        EXPECT_EQ(prefix->size, row.fileSize);
        // A file exactly as long as the bound is not cut: 5 bytes with a bound of 5 came back
        // whole.
        EXPECT_EQ(prefix->cut(), row.fileSize > row.maxBytes);
        // The same into a buffer that holds the bytes of a larger file read before.
        ReadBuffer buffer;
        buffer.reserve(300000);
        std::fill_n(buffer.data(), 300000, '#');
        const std::optional<FileRead> read =
            fs->readOrdinaryFileInto(tree.path("f.bin"), row.maxBytes, buffer);
        ASSERT_TRUE(read.has_value());
        // Only the first length bytes belong to this file. What follows is left over from before,
        // so a caller must never take the buffer to end where the content does.
        EXPECT_EQ(std::string(buffer.data(), read->length), expected);
        EXPECT_EQ(read->size, row.fileSize);
        EXPECT_EQ(read->cut(), row.fileSize > row.maxBytes);
        // A stamp comes from the real file system alone, and there only where kRealFileStamps is
        // set; the other two leave it empty.
        EXPECT_EQ(read->stamp.has_value(), fs == &real && kRealFileStamps);
    }
}

// The rows put the bound below, at and above the file's length, for an empty, a small and a large
// file. The last bound, 1u << 24, is 16777216 bytes, far more than the file has.
INSTANTIATE_TEST_SUITE_P(Rows, ReadOrdinaryFilePrefix,
                         ::testing::Values(PrefixRow{0, 0}, PrefixRow{0, 10}, PrefixRow{5, 0},
                                           PrefixRow{5, 4}, PrefixRow{5, 5}, PrefixRow{5, 6},
                                           PrefixRow{200000, 65536}, PrefixRow{200000, 199999},
                                           PrefixRow{200000, 200000}, PrefixRow{200000, 1u << 24}));

TEST(ReadOrdinaryFilePrefix, RefusesWhatTheWholeReadRefuses)
{
    TempTree tree;
    RealFileSystem fs;
    std::filesystem::create_directories(tree.path("folder"));
    EXPECT_EQ(fs.readOrdinaryFilePrefix(tree.path("folder"), 10), std::nullopt);
    EXPECT_EQ(fs.readOrdinaryFilePrefix(tree.path("missing"), 10), std::nullopt);
    EXPECT_EQ(fs.readOrdinaryFilePrefix("", 10), std::nullopt);
#ifndef _WIN32
    // A plain blocking open of a pipe without a writer would hang the test here instead of failing
    // it.
    ASSERT_EQ(::mkfifo(tree.path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(fs.readOrdinaryFilePrefix(tree.path("pipe"), 10), std::nullopt);
#endif
}

#ifndef _WIN32
TEST(ReadOrdinaryFileInto, RefusesWhatTheWholeReadRefusesAndStampsWhatItReads)
{
    TempTree tree;
    RealFileSystem fs;
    ReadBuffer buffer;
    std::filesystem::create_directories(tree.path("folder"));
    ASSERT_EQ(::mkfifo(tree.path("pipe").c_str(), 0600), 0);
    for (const char* name : {"folder", "missing", "pipe"}) {
        EXPECT_EQ(fs.readOrdinaryFileInto(tree.path(name), 10, buffer), std::nullopt) << name;
        // stamp refuses the same paths as the read, so a caller never gets a stamp for something
        // it could not read.
        EXPECT_EQ(fs.stamp(tree.path(name)), std::nullopt) << name;
    }
    EXPECT_EQ(fs.readOrdinaryFileInto("", 10, buffer), std::nullopt);
    EXPECT_EQ(fs.stamp(""), std::nullopt);

    tree.file("a.ini", "abc");
    const std::optional<FileRead> read = fs.readOrdinaryFileInto(tree.path("a.ini"), 10, buffer);
    ASSERT_TRUE(read.has_value());
    // The stamp taken during the read equals one asked for by path while the file is unchanged,
    // which lets a caller compare the two later to detect a change.
    EXPECT_EQ(read->stamp, fs.stamp(tree.path("a.ini")));
    ASSERT_TRUE(read->stamp.has_value());
    EXPECT_EQ(read->stamp->size, 3u);
    // A rename keeps the inode and the time of the content; a replacement of the same length
    // keeps neither.
    std::filesystem::rename(tree.path("a.ini"), tree.path("a"));
    const std::optional<FileStamp> renamed = fs.stamp(tree.path("a"));
    ASSERT_TRUE(renamed.has_value());
    EXPECT_EQ(renamed->inode, read->stamp->inode);
    EXPECT_EQ(renamed->modifiedNs, read->stamp->modifiedNs);
    // Created while the first file still exists, so the two cannot share an inode. Had that file
    // been deleted first, the file system might have given its number to the new one.
    tree.file("b", "xyz");
    std::filesystem::rename(tree.path("b"), tree.path("a"));
    const std::optional<FileStamp> replaced = fs.stamp(tree.path("a"));
    ASSERT_TRUE(replaced.has_value());
    EXPECT_NE(replaced->inode, read->stamp->inode);

    // A file whose size reads as 0 is read to its end, without a stamp for bytes it does not
    // describe.
    const std::optional<FileRead> status =
        fs.readOrdinaryFileInto("/proc/self/status", 1 << 20, buffer);
    // A system without this file gives no value, and the check is passed over.
    if (status) {
        // Finding text from inside the file proves that the read did not stop at the reported size
        // of 0.
        EXPECT_TRUE(std::string_view(buffer.data(), status->length).find("VmRSS") !=
                    std::string_view::npos);
        EXPECT_EQ(status->stamp, std::nullopt);
    }
}

TEST(ReadOrdinaryFilePrefix, ReadsThePartAloneOfAFileFarLargerThanMemory)
{
    // A sparse file of 64 GiB takes no room on the disk; a whole read could not be held.
    TempTree tree;
    tree.file("huge.bin", "");
    std::error_code error;
    // The number is widened before the shift, because 64 << 30 is 68719476736 and does not fit a
    // 32-bit int. With the error argument a failure is reported instead of thrown, so the test can
    // be skipped.
    std::filesystem::resize_file(tree.path("huge.bin"), std::uintmax_t{64} << 30, error);
    struct stat info {};
    // Linux counts st_blocks in units of 512 bytes, so more than 1024 means that over 512 KiB were
    // really allotted and the file is not sparse.
    if (error || ::stat(tree.path("huge.bin").c_str(), &info) != 0 || info.st_blocks > 1024) {
        GTEST_SKIP() << "this file system cannot hold a sparse file";
    }
    RealFileSystem fs;
    const std::optional<FilePrefix> prefix = fs.readOrdinaryFilePrefix(tree.path("huge.bin"), 4096);
    ASSERT_TRUE(prefix.has_value());
    // The unwritten parts of a sparse file read as zero bytes.
    EXPECT_EQ(prefix->bytes, std::string(4096, '\0'));
    EXPECT_EQ(prefix->size, std::uint64_t{64} << 30);
    EXPECT_TRUE(prefix->cut());
}
#endif

TEST(RealFileSystemListing, ListsFoldersAndFilesOfTheirKindWithLinksFollowed)
{
    TempTree tree;
    RealFileSystem fs;
    tree.file("Dictionaries/a.idx", "A");
    // The upper-case ending is still found when ".idx" is asked for, and the name comes back in
    // its own spelling.
    tree.file("Dictionaries/B.IDX", "B");
    tree.file("Dictionaries/c.htm", "C");
    tree.file("Module/velmora.ini", "x");
    std::filesystem::create_directories(tree.path("Dictionaries/Temp"));
    // A folder named like a wanted file must appear among the subfolders and not among the files.
    std::filesystem::create_directories(tree.path("Dictionaries/folder.idx"));
    // The order of a listing is not relied on. Sorting goes by byte value, which puts "B.IDX" (66)
    // before "a.idx" (97).
    auto sorted = [](std::vector<std::string> names) {
        std::sort(names.begin(), names.end());
        return names;
    };
#ifndef _WIN32
    std::filesystem::create_directory_symlink(tree.path("Module"), tree.path("Linked"));
    std::filesystem::create_symlink(tree.path("Dictionaries/a.idx"),
                                    tree.path("Dictionaries/l.idx"));
    // A link that leads nowhere is neither a file nor a folder, so it appears in neither list.
    std::filesystem::create_symlink(tree.path("nowhere"), tree.path("Dictionaries/dangling.idx"));
    std::filesystem::create_directory_symlink(tree.path("Module"),
                                              tree.path("Dictionaries/folder link.IDX"));
    std::filesystem::create_symlink(tree.path("nowhere"), tree.path("Dangling"));
    // The link to a file is listed under its own name, while the link to a folder is left out in
    // spite of its ending.
    EXPECT_EQ(sorted(fs.listFiles(tree.path("Dictionaries"), ".idx")),
              (std::vector<std::string>{"B.IDX", "a.idx", "l.idx"}));
    // The names are bare and come from one level: Temp, inside Dictionaries, is not among them.
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())),
              (std::vector<std::string>{"Dictionaries", "Linked", "Module"}));
#else
    EXPECT_EQ(sorted(fs.listFiles(tree.path("Dictionaries"), ".idx")),
              (std::vector<std::string>{"B.IDX", "a.idx"}));
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())),
              (std::vector<std::string>{"Dictionaries", "Module"}));
#endif
#ifndef _WIN32
    EXPECT_EQ(sorted(fs.listSubfolders(tree.path("Dictionaries"))),
              (std::vector<std::string>{"Temp", "folder link.IDX", "folder.idx"}));
#else
    EXPECT_EQ(sorted(fs.listSubfolders(tree.path("Dictionaries"))),
              (std::vector<std::string>{"Temp", "folder.idx"}));
#endif
    // A missing folder gives an empty list and no error, so a caller cannot tell it from a folder
    // that is empty.
    EXPECT_TRUE(fs.listSubfolders(tree.path("missing")).empty());
    EXPECT_TRUE(fs.listFiles(tree.path("missing"), ".idx").empty());
    EXPECT_TRUE(fs.listSubfolders("").empty());
}

}  // namespace
}  // namespace vmu::test
