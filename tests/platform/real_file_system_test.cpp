#include "platform/real_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "library/path_join.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

namespace fs = std::filesystem;

fs::path nativePath(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// The names as the file system itself stores them, read without our UTF-8 conversion: wide
// characters on Windows, bytes elsewhere.
#ifdef _WIN32
using NativeName = std::wstring;
NativeName nativeName(const fs::path& p) { return p.filename().wstring(); }
#else
using NativeName = std::string;
NativeName nativeName(const fs::path& p) { return p.filename().string(); }
#endif

std::vector<NativeName> nativeNamesIn(const std::string& folder)
{
    std::vector<NativeName> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(nativePath(folder))) {
        names.push_back(nativeName(entry.path()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
const NativeName kDalOnDisk = L"Словарь Даля.idx";
const NativeName kOzhegovOnDisk = L"Ожегов.idx";
#else
const NativeName kDalOnDisk = "Словарь Даля.idx";
const NativeName kOzhegovOnDisk = "Ожегов.idx";
#endif

TEST(RealFileSystem, CyrillicNamesAreWrittenListedReadMovedCopiedAndDeleted)
{
    TempTree tree;
    tree.dir("Словари");
    RealFileSystem disk;
    const std::string folder = tree.path("Словари");
    const std::string dal = JoinPath(folder, "Словарь Даля.idx");
    const std::string ozhegov = JoinPath(folder, "Ожегов.idx");

    ASSERT_TRUE(disk.writeFile(dal, "\xC4\xE0\xEB\xFC\r\n"));
    EXPECT_EQ(nativeNamesIn(folder), std::vector<NativeName>{kDalOnDisk});
    EXPECT_TRUE(disk.isFile(dal));
    EXPECT_EQ(disk.listFiles(folder, ".IDX"), std::vector<std::string>{"Словарь Даля.idx"});
    EXPECT_EQ(disk.listSubfolders(tree.root()), std::vector<std::string>{"Словари"});
    EXPECT_EQ(disk.readFile(dal), "\xC4\xE0\xEB\xFC\r\n");

    ASSERT_TRUE(disk.renameFile(dal, ozhegov));
    EXPECT_FALSE(disk.isFile(dal));
    EXPECT_EQ(nativeNamesIn(folder), std::vector<NativeName>{kOzhegovOnDisk});

    ASSERT_TRUE(disk.copyFile(ozhegov, dal));
    ASSERT_TRUE(disk.flushFile(dal));
    EXPECT_EQ(disk.readFile(dal), "\xC4\xE0\xEB\xFC\r\n");
    EXPECT_EQ(nativeNamesIn(folder), (std::vector<NativeName>{kOzhegovOnDisk, kDalOnDisk}));

    EXPECT_TRUE(disk.removeFile(ozhegov));
    EXPECT_TRUE(disk.removeFile(dal));
    EXPECT_FALSE(disk.removeFile(dal));
    EXPECT_TRUE(nativeNamesIn(folder).empty());
}

TEST(RealFileSystem, RenameAndCopyReplaceAnExistingTarget)
{
    TempTree tree;
    tree.file("a", "new");
    tree.file("b", "old");
    tree.file("c", "older");
    RealFileSystem disk;

    EXPECT_TRUE(disk.renameFile(tree.path("a"), tree.path("b")));
    EXPECT_FALSE(tree.exists("a"));
    EXPECT_EQ(tree.read("b"), "new");
    EXPECT_TRUE(disk.copyFile(tree.path("b"), tree.path("c")));
    EXPECT_EQ(tree.read("c"), "new");
}

TEST(RealFileSystem, FoldersAndMissingFilesAreNoFiles)
{
    TempTree tree;
    tree.dir("Module");
    RealFileSystem disk;

    EXPECT_FALSE(disk.isFile(tree.path("Module")));
    EXPECT_TRUE(disk.isDirectory(tree.path("Module")));
    EXPECT_FALSE(disk.isFile(tree.path("missing")));
    EXPECT_FALSE(disk.isFile(""));
    EXPECT_EQ(disk.readFile(tree.path("Module")), std::nullopt);
    EXPECT_EQ(disk.readFile(tree.path("missing")), std::nullopt);
    EXPECT_FALSE(disk.writeFile(tree.path("no folder/file"), "x"));
    EXPECT_FALSE(disk.removeFile(tree.path("Module")));
    EXPECT_TRUE(tree.exists("Module"));
    EXPECT_EQ(disk.attributes(tree.path("missing")), 0u);
}

TEST(RealFileSystem, AWrittenFileCarriesAttributes)
{
    TempTree tree;
    RealFileSystem disk;
    ASSERT_TRUE(disk.writeFile(tree.path("velmora.ini"), "x"));

    EXPECT_NE(disk.attributes(tree.path("velmora.ini")), 0u);
}

#ifdef _WIN32

bool setAttributes(const std::string& path, DWORD attributes)
{
    return SetFileAttributesW(nativePath(path).c_str(), attributes) != 0;
}

TEST(RealFileSystem, AFileWithoutAnyAttributeHasTheEmptySet)
{
    TempTree tree;
    tree.file("plain.idx", "x");
    RealFileSystem disk;
    ASSERT_TRUE(setAttributes(tree.path("plain.idx"), FILE_ATTRIBUTE_NORMAL));
    if (GetFileAttributesW(nativePath(tree.path("plain.idx")).c_str()) != FILE_ATTRIBUTE_NORMAL) {
        GTEST_SKIP() << "this system keeps the archive attribute on every file (wine does)";
    }

    EXPECT_EQ(disk.attributes(tree.path("plain.idx")), 0u);
    EXPECT_TRUE(disk.isFile(tree.path("plain.idx")));
}

TEST(RealFileSystem, HiddenAndSystemFilesAreNeitherFilesNorListed)
{
    TempTree tree;
    tree.file("Dictionaries/shown.idx", "x");
    tree.file("Dictionaries/hidden.idx", "x");
    tree.file("Dictionaries/system.idx", "x");
    RealFileSystem disk;
    ASSERT_TRUE(setAttributes(tree.path("Dictionaries/hidden.idx"), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(setAttributes(tree.path("Dictionaries/system.idx"), FILE_ATTRIBUTE_SYSTEM));

    EXPECT_EQ(disk.listFiles(tree.path("Dictionaries"), ".idx"),
              std::vector<std::string>{"shown.idx"});
    EXPECT_TRUE(disk.isFile(tree.path("Dictionaries/shown.idx")));
    EXPECT_FALSE(disk.isFile(tree.path("Dictionaries/hidden.idx")));
    EXPECT_FALSE(disk.isFile(tree.path("Dictionaries/system.idx")));
    EXPECT_EQ(disk.attributes(tree.path("Dictionaries/hidden.idx")) & FILE_ATTRIBUTE_HIDDEN,
              static_cast<std::uint32_t>(FILE_ATTRIBUTE_HIDDEN));
    // The content is still there for whoever asks for it by name.
    EXPECT_EQ(disk.readFile(tree.path("Dictionaries/hidden.idx")), "x");
}

TEST(RealFileSystem, TheCopyOfAReadOnlyFileIsAnOrdinaryOne)
{
    TempTree tree;
    tree.file("RST/velmora.ini", "BibleName = RST\r\n");
    RealFileSystem disk;
    ASSERT_TRUE(setAttributes(tree.path("RST/velmora.ini"), FILE_ATTRIBUTE_READONLY));

    ASSERT_TRUE(disk.copyFile(tree.path("RST/velmora.ini"), tree.path("RST/velmora")));
    EXPECT_EQ(disk.attributes(tree.path("RST/velmora")) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(disk.flushFile(tree.path("RST/velmora")));
    EXPECT_TRUE(disk.removeFile(tree.path("RST/velmora")));
    // The source keeps its attribute, and with it its refusal to go.
    EXPECT_FALSE(disk.removeFile(tree.path("RST/velmora.ini")));
    EXPECT_TRUE(setAttributes(tree.path("RST/velmora.ini"), FILE_ATTRIBUTE_NORMAL));
}

#endif

}  // namespace
}  // namespace vmu::test
