/*
 * Exercises RealFileSystem on real files in a temporary tree, on Linux and Windows. Each test lays
 * out files and folders, mostly through the TempTree, calls the file system under test, and checks
 * either its return value or the disk as the tree sees it, so that an error shared by its own
 * reading and writing would still show. Failures come back as false, an empty list or no value.
 * Tests that need links, pipes, permission bits or file attributes are compiled only for the
 * platform concerned, and some skip themselves when the machine cannot set up their condition.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/path_join.h"
#include "platform/real_file_system.h"
#include "support/locked_file.h"
#include "support/temp_tree.h"

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <windows.h>
#endif

namespace vmu::test {
namespace {

namespace stdfs = std::filesystem;

using Names = std::vector<std::string>;

// Takes its argument by value, so the caller's list stays as it was. Listings promise no order
// here, so tests expecting several names sort both sides before comparing.
Names sorted(Names names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Google Test builds a new fixture object for each test, so every test works with its own tree and
// its own file system object.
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
    // An empty path is neither a file nor a folder; it must not be taken for the current folder.
    EXPECT_FALSE(fs.isFile(""));
    EXPECT_TRUE(fs.isDirectory(tree.path("Мой модуль")));
    EXPECT_FALSE(fs.isDirectory(tree.path("a.txt")));
    EXPECT_FALSE(fs.isDirectory(""));
    EXPECT_NE(fs.attributes(tree.path("a.txt")), 0u);
    // A missing path reads as zero. Zero alone does not prove absence, though: on Windows a file
    // with no attribute set reads as zero too, and isFile tells the two apart.
    EXPECT_EQ(fs.attributes(tree.path("missing")), 0u);
}

TEST_F(RealFileSystemTest, ListsFilesBySuffixWithoutRegardToLetterCase)
{
    tree.file("Dictionaries/a.idx", "");
    tree.file("Dictionaries/B.IDX", "");
    tree.file("Dictionaries/Словарь Даля.Idx", "");
    tree.file("Dictionaries/a.htm", "");
    // Near misses: "idx" lacks the dot of the suffix ".idx", and "folder.idx" has the right ending
    // but is a folder. Neither may be listed.
    tree.file("Dictionaries/idx", "");
    tree.dir("Dictionaries/folder.idx");
    EXPECT_EQ(sorted(fs.listFiles(tree.path("Dictionaries"), ".idx")),
              sorted({"a.idx", "B.IDX", "Словарь Даля.Idx"}));
    EXPECT_EQ(fs.listFiles(tree.path("Missing"), ".idx"), Names{});
    // A path that names a file instead of a folder gives the same empty list as a missing one.
    EXPECT_EQ(fs.listFiles(tree.path("Dictionaries/a.idx"), ".idx"), Names{});
}

TEST_F(RealFileSystemTest, ListsSubfoldersByTheirNamesOnly)
{
    tree.dir("RST");
    tree.dir("Мой модуль");
    // A nested folder shows that the listing goes one level deep: "Inner" must not appear in the
    // result for the root.
    tree.dir("RST/Inner");
    tree.file("velmora.ini", "");
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())), sorted({"RST", "Мой модуль"}));
    EXPECT_EQ(fs.listSubfolders(tree.path("Missing")), Names{});
    EXPECT_EQ(fs.listSubfolders(""), Names{});
}

TEST_F(RealFileSystemTest, ReadsAndWritesWholeFilesByteForByte)
{
    std::string bytes;
    // Every byte value occurs once, including NUL, CR and LF, so any text-mode translation or stop
    // at a NUL would change the content.
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    bytes += std::string(200000, '\x98');  // more than one read buffer
    ASSERT_TRUE(fs.writeFile(tree.path("a.bin"), bytes));
    ASSERT_TRUE(fs.flushFile(tree.path("a.bin")));
    EXPECT_EQ(fs.readFile(tree.path("a.bin")), bytes);
    EXPECT_EQ(tree.read("a.bin"), bytes);
    // Five bytes replace 200256. A write that did not cut the old file off would leave its tail
    // behind "short".
    ASSERT_TRUE(fs.writeFile(tree.path("a.bin"), "short"));
    EXPECT_EQ(tree.read("a.bin"), "short");
    // The file does not exist yet, so there is no value. Once it is created with no content, the
    // same call gives an empty string: callers can tell "missing" from "empty".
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
    // 3 << 20 is 3145728 bytes, enough to show that a large file comes back whole and not just its
    // first part.
    const std::string big(3 << 20, '\xC0');
    tree.file("big", big);
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("big")), big);
}

TEST_F(RealFileSystemTest, ReadingAFolderOrWritingIntoAMissingFolderFails)
{
    tree.dir("folder");
    EXPECT_EQ(fs.readFile(tree.path("folder")), std::nullopt);
    // Writing fails both where a folder already has the name and where the parent folder is
    // missing: writeFile does not create parents.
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
    // A copy whose source is missing must fail before it touches the target, which still holds
    // "other" from the copy before.
    EXPECT_FALSE(fs.copyFile(tree.path("missing"), tree.path("to")));
    EXPECT_EQ(tree.read("to"), "other");
}

TEST_F(RealFileSystemTest, CopyOfAFileLongerThanItsPiecesIsByteForByte)
{
    std::string big;
    // Grows to at least 5 << 19 = 2621440 bytes. The text is a run of counted numbers, each ended
    // by a NUL, so a piece that was dropped, repeated or written out of order would not match, as
    // it could with one repeated byte.
    for (int i = 0; big.size() < (std::size_t{5} << 19); ++i) {
        big += std::to_string(i) + '\0';
    }
    tree.file("big", big);
    ASSERT_TRUE(fs.copyFile(tree.path("big"), tree.path("copy")));
    EXPECT_EQ(tree.read("copy"), big);
}

TEST_F(RealFileSystemTest, RenameOverAFolderFailsAndLeavesBoth)
{
    tree.file("from", "x");
    // The target folder is not empty, so the test can also see that its content survives the
    // refused rename.
    tree.dir("to/inside");
    EXPECT_FALSE(fs.renameFile(tree.path("from"), tree.path("to")));
    EXPECT_TRUE(tree.exists("from"));
    EXPECT_TRUE(tree.exists("to/inside"));
}

TEST_F(RealFileSystemTest, RemoveFileDeletesFilesOnly)
{
    tree.file("a.txt", "x");
    // The name looks like that of a file, so the refusal below has to come from what the entry is,
    // not from how it is called.
    tree.dir("folder.lst");
    EXPECT_TRUE(fs.removeFile(tree.path("a.txt")));
    EXPECT_FALSE(tree.exists("a.txt"));
    // Removing a file that is already gone counts as a failure, not as a success with nothing to
    // do.
    EXPECT_FALSE(fs.removeFile(tree.path("a.txt")));
    EXPECT_FALSE(fs.removeFile(tree.path("folder.lst")));
    EXPECT_TRUE(tree.exists("folder.lst"));
    EXPECT_FALSE(fs.removeFile(""));
}

TEST_F(RealFileSystemTest, AnImmutableFileIsNeitherReplacedNorRemoved)
{
    tree.file("a.txt", "old");
    tree.file("new", "new");
    // The lock is a local declared after the files are written, and it is destroyed before the
    // fixture's tree. Both files must exist first, since the locked one can no longer be written.
    const ImmutableOnDisk lock(tree.path("a.txt"));
    if (!lock.held()) {
        GTEST_SKIP() << "this file system or user cannot make a file immutable (chattr +i)";
    }
    EXPECT_FALSE(fs.renameFile(tree.path("new"), tree.path("a.txt")));
    EXPECT_FALSE(fs.removeFile(tree.path("a.txt")));
    EXPECT_FALSE(fs.writeFile(tree.path("a.txt"), "x"));
    // Reading is still allowed, and the old content proves that none of the three refused calls
    // changed the file.
    EXPECT_EQ(fs.readFile(tree.path("a.txt")), "old");
}

#ifdef __linux__
TEST_F(RealFileSystemTest, AFolderThatCannotBeListedGivesNoNames)
{
    tree.dir("Locked/Inner");
    ASSERT_EQ(::chmod(tree.path("Locked").c_str(), 0), 0);
    // Mode 0 does not hold back a privileged user, so the test asks whether this process is really
    // refused before it relies on that.
    const bool refused = ::access(tree.path("Locked").c_str(), R_OK) != 0;
    // The listing is taken while the folder is shut but judged later, so that the permissions are
    // back before the skip or a failed check can end the test.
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
    // A link that leads nowhere has no folder behind it and must be left out, just like the link
    // to a file.
    std::filesystem::create_symlink(tree.path("nowhere"), tree.path("Dangling"));
    EXPECT_EQ(sorted(fs.listSubfolders(tree.root())), sorted({"Linked", "Real"}));
}

TEST_F(RealFileSystemTest, APipeIsNoOrdinaryFile)
{
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // If readOrdinaryFile opened it that way, the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(tree.path("pipe").c_str(), 0600), 0);
    EXPECT_FALSE(fs.isFile(tree.path("pipe")));
    EXPECT_EQ(fs.listFiles(tree.root(), "pipe"), Names{});
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("pipe")), std::nullopt)
        << "refused without waiting for a writer";
}

TEST_F(RealFileSystemTest, StampsBelowAFolderAreTheStampsOfTheJoinedPaths)
{
    tree.file("Lib/A/velmora.ini", "same");
    tree.file("Lib/B/velmora.ini", "same");
    tree.file("Lib/Name with spaces/velmora.ini", "12345");
    // On Linux a backslash is an ordinary character, so this is one folder name and not two
    // levels. The next name is not valid UTF-8, which Linux accepts as well; both must reach the
    // system unchanged.
    tree.file("Lib/back\\slash/velmora.ini", "1");
    tree.file("Lib/\xff\xfe odd/velmora.ini", "22");
    tree.file("Lib/Кириллица/velmora", "333");
    tree.file("Lib/Empty/velmora.ini", "");
    tree.dir("Lib/Folder/velmora.ini");
    tree.dir("Lib/Missing");
    tree.dir("Lib/Link");
    stdfs::create_symlink(tree.path("Lib/A/velmora.ini"), tree.path("Lib/Link/velmora.ini"));
    // Dangling link and, below, a pipe: entries that exist by name but are no ordinary files. The
    // test does not say what their stamps are, only that both ways of asking agree.
    stdfs::create_symlink(tree.path("nowhere"), tree.path("Lib/Missing/velmora"));
    ASSERT_EQ(::mkfifo(tree.path("Lib/Empty/velmora").c_str(), 0600), 0);
    // Searched but not read: where the folder cannot be opened, the paths are joined.
    tree.file("Shut/A/velmora.ini", "x");
    ASSERT_EQ(::chmod(tree.path("Shut").c_str(), 0111), 0);
    const std::vector<std::string> relatives = {"A/velmora.ini",
                                                "B/velmora.ini",
                                                "Name with spaces/velmora.ini",
                                                "back\\slash/velmora.ini",
                                                "\xff\xfe odd/velmora.ini",
                                                "Кириллица/velmora",
                                                "Кириллица/velmora.ini",
                                                "Empty/velmora.ini",
                                                "Empty/velmora",
                                                "Folder/velmora.ini",
                                                "Missing/velmora.ini",
                                                "Missing/velmora",
                                                "Link/velmora.ini",
                                                "Nothing/velmora.ini"};
    // "Lib" can be opened, "Shut" can only be passed through, and "None" was never created. Most
    // of the names do not exist below the last two, so the answers for missing entries are
    // compared as well.
    for (const char* folder : {"Lib", "Shut", "None"}) {
        const std::string below = tree.path(folder);
        const std::unique_ptr<IFolderStamps> stamps = fs.stampsBelow(below);
        for (const std::string& relative : relatives) {
            // The plain stamp of the joined path serves as the expected value, so the two ways of
            // asking are held to the same answer for each name.
            EXPECT_EQ(stamps->stamp(relative), fs.stamp(JoinPath(below, relative)))
                << folder << "/" << relative;
        }
    }
    ::chmod(tree.path("Shut").c_str(), 0755);
    // Two absent stamps also compare equal, so the loop alone would pass if nothing were ever
    // found. These checks make sure that real values come back.
    const std::unique_ptr<IFolderStamps> stamps = fs.stampsBelow(tree.path("Lib"));
    ASSERT_TRUE(stamps->stamp("A/velmora.ini").has_value());
    // Both files hold the same four bytes, so the size cannot be what sets their stamps apart.
    EXPECT_NE(stamps->stamp("A/velmora.ini"), stamps->stamp("B/velmora.ini"));
    EXPECT_EQ(stamps->stamp("Кириллица/velmora")->size, 3u);
    EXPECT_EQ(stamps->stamp("Folder/velmora.ini"), std::nullopt);
}
#endif

// A path built from a u8string is read as UTF-8 on every platform, while on Windows a plain
// std::string would be read in the system's narrow code page.
stdfs::path nativePath(const std::string& utf8)
{
    return stdfs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The names as the file system itself stores them, read without our UTF-8 conversion: wide
// characters on Windows, bytes elsewhere.
#ifdef _WIN32
using NativeName = std::wstring;
NativeName nativeName(const stdfs::path& p)
{
    return p.filename().wstring();
}
const NativeName kDalOnDisk = L"Словарь Даля.idx";
const NativeName kOzhegovOnDisk = L"Ожегов.idx";
#else
using NativeName = std::string;
NativeName nativeName(const stdfs::path& p)
{
    return p.filename().string();
}
const NativeName kDalOnDisk = "Словарь Даля.idx";
const NativeName kOzhegovOnDisk = "Ожегов.idx";
#endif

// Lists files and folders alike, sorted, without using RealFileSystem. The iterator throws if the
// folder cannot be opened.
std::vector<NativeName> nativeNamesIn(const std::string& folder)
{
    std::vector<NativeName> names;
    for (const stdfs::directory_entry& entry : stdfs::directory_iterator(nativePath(folder))) {
        names.push_back(nativeName(entry.path()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(RealFileSystemTest, CyrillicNamesAreWrittenListedReadMovedCopiedAndDeleted)
{
    tree.dir("Словари");
    const std::string folder = tree.path("Словари");
    const std::string dal = JoinPath(folder, "Словарь Даля.idx");
    const std::string ozhegov = JoinPath(folder, "Ожегов.idx");

    // These content bytes are not valid UTF-8. Only names are converted; the content must pass
    // through as it is.
    ASSERT_TRUE(fs.writeFile(dal, "\xC4\xE0\xEB\xFC\r\n"));
    EXPECT_EQ(nativeNamesIn(folder), std::vector<NativeName>{kDalOnDisk});
    EXPECT_TRUE(fs.isFile(dal));
    // The suffix is given in capitals while the file has small letters, and the name must come
    // back in UTF-8.
    EXPECT_EQ(fs.listFiles(folder, ".IDX"), Names{"Словарь Даля.idx"});
    EXPECT_EQ(fs.listSubfolders(tree.root()), Names{"Словари"});
    EXPECT_EQ(fs.readFile(dal), "\xC4\xE0\xEB\xFC\r\n");

    ASSERT_TRUE(fs.renameFile(dal, ozhegov));
    EXPECT_FALSE(fs.isFile(dal));
    EXPECT_EQ(nativeNamesIn(folder), std::vector<NativeName>{kOzhegovOnDisk});

    ASSERT_TRUE(fs.copyFile(ozhegov, dal));
    ASSERT_TRUE(fs.flushFile(dal));
    EXPECT_EQ(fs.readOrdinaryFile(dal), "\xC4\xE0\xEB\xFC\r\n");
    // "О" (U+041E) sorts before "С" (U+0421), hence this order. The outer parentheses keep the
    // macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(nativeNamesIn(folder), (std::vector<NativeName>{kOzhegovOnDisk, kDalOnDisk}));

    EXPECT_TRUE(fs.removeFile(ozhegov));
    EXPECT_TRUE(fs.removeFile(dal));
    EXPECT_TRUE(nativeNamesIn(folder).empty());
}

#ifdef _WIN32

// Replaces the whole attribute set instead of adding to it, and returns false if the system
// refuses.
bool setAttributes(const std::string& path, DWORD attributes)
{
    return SetFileAttributesW(nativePath(path).c_str(), attributes) != 0;
}

TEST_F(RealFileSystemTest, AFileWithoutAnyAttributeHasTheEmptySet)
{
    tree.file("plain.idx", "x");
    ASSERT_TRUE(setAttributes(tree.path("plain.idx"), FILE_ATTRIBUTE_NORMAL));
    if (GetFileAttributesW(nativePath(tree.path("plain.idx")).c_str()) != FILE_ATTRIBUTE_NORMAL) {
        GTEST_SKIP() << "this system keeps the archive attribute on every file (wine does)";
    }

    // Windows reports such a file as FILE_ATTRIBUTE_NORMAL, which is not zero; the file system
    // turns that into zero, the empty set.
    EXPECT_EQ(fs.attributes(tree.path("plain.idx")), 0u);
    EXPECT_TRUE(fs.isFile(tree.path("plain.idx")));
}

TEST_F(RealFileSystemTest, HiddenAndSystemFilesAreNeitherFilesNorListed)
{
    tree.file("Dictionaries/shown.idx", "x");
    tree.file("Dictionaries/hidden.idx", "x");
    tree.file("Dictionaries/system.idx", "x");
    ASSERT_TRUE(setAttributes(tree.path("Dictionaries/hidden.idx"), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(setAttributes(tree.path("Dictionaries/system.idx"), FILE_ATTRIBUTE_SYSTEM));

    EXPECT_EQ(fs.listFiles(tree.path("Dictionaries"), ".idx"), Names{"shown.idx"});
    EXPECT_TRUE(fs.isFile(tree.path("Dictionaries/shown.idx")));
    EXPECT_FALSE(fs.isFile(tree.path("Dictionaries/hidden.idx")));
    EXPECT_FALSE(fs.isFile(tree.path("Dictionaries/system.idx")));
    EXPECT_EQ(fs.readOrdinaryFile(tree.path("Dictionaries/hidden.idx")), std::nullopt);
    // Masked because the system may report other attributes next to the hidden one.
    EXPECT_EQ(fs.attributes(tree.path("Dictionaries/hidden.idx")) & FILE_ATTRIBUTE_HIDDEN,
              static_cast<std::uint32_t>(FILE_ATTRIBUTE_HIDDEN));
    // The content is still there for whoever asks for it by name.
    EXPECT_EQ(fs.readFile(tree.path("Dictionaries/hidden.idx")), "x");
}

TEST_F(RealFileSystemTest, TheCopyOfAReadOnlyFileIsAnOrdinaryOne)
{
    tree.file("RST/velmora.ini", "BibleName = RST\r\n");
    ASSERT_TRUE(setAttributes(tree.path("RST/velmora.ini"), FILE_ATTRIBUTE_READONLY));

    ASSERT_TRUE(fs.copyFile(tree.path("RST/velmora.ini"), tree.path("RST/velmora")));
    // Had the copy inherited the read-only attribute, the flush and the removal below could be
    // refused.
    EXPECT_EQ(fs.attributes(tree.path("RST/velmora")) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(fs.flushFile(tree.path("RST/velmora")));
    EXPECT_TRUE(fs.removeFile(tree.path("RST/velmora")));
    // The source keeps its attribute, and with it its refusal to go.
    EXPECT_FALSE(fs.removeFile(tree.path("RST/velmora.ini")));
    // Clears the attribute again, since Windows does not delete a read-only file.
    EXPECT_TRUE(setAttributes(tree.path("RST/velmora.ini"), FILE_ATTRIBUTE_NORMAL));
}

#endif

}  // namespace
}  // namespace vmu::test
