/*
 * Runs the pack command on sample libraries and judges the archives in three ways: against those
 * the window makes on F2, by the external unzip tool, and by unpacking them into an empty tree
 * whose files and listings must equal the source. The remaining tests cover a call without an
 * output folder, an unknown contour and a build that cannot write archives. Tests that need
 * archives skip themselves where the build cannot write or read them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "cli_runner.h"
#include "platform/zip_writer.h"
#include "sample_tree.h"
#include "support/test_window.h"
#include "support/zip_contents.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

namespace fs = std::filesystem;

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would end the helper and let the test go on.
#define SKIP_WITHOUT_ZIP()                                  \
    if (!ZipWritingAvailable() || !CanReadZip()) {          \
        GTEST_SKIP() << "this build makes no zip archives"; \
    }

fs::path PathOf(const std::string& utf8)
{
    // Going through char8_t makes the path constructor take the bytes as UTF-8; plain char would
    // be read in the platform's native encoding, which garbles Cyrillic names on Windows.
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

/// The files of a folder whose names end in ".zip", by name.
std::map<std::string, std::string> ZipsIn(const TempTree& tree, const std::string& folder = {})
{
    std::map<std::string, std::string> zips;
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (const auto& [path, bytes] : tree.snapshot()) {
        // Only files directly in the folder count: for "site/archive", the path
        // "site/archive/a.zip" is kept as "a.zip", while one with a further slash is passed over.
        // The length test must come before the compare, whose start position would otherwise wrap
        // around for names shorter than four characters.
        if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos &&
            path.size() > 4 && path.compare(path.size() - 4, 4, ".zip") == 0) {
            zips[path.substr(prefix.size())] = bytes;
        }
    }
    return zips;
}

TEST(PackCommand, WritesThePageAsF2AndTheArchivesAsTheWindowWritesThem)
{
    SKIP_WITHOUT_ZIP();
    TestWindow byWindow;
    WriteSampleLibrary(byWindow.tree, 20);
    TempTree cliTree;
    for (const auto& [path, bytes] : byWindow.tree.snapshot()) {
        // Snapshots list folders with a trailing slash, which is cut off here; copying them too
        // keeps empty folders in the second tree.
        if (path.back() == '/') {
            cliTree.dir(path.substr(0, path.size() - 1));
        } else {
            cliTree.file(path, bytes);
        }
    }
    frmMain& w = byWindow.start();
    byWindow.input().chooseContour(w.Combo1.last());
    byWindow.dialogs.questionAnswers = {IDialogs::Answer::No, IDialogs::Answer::Yes};
    byWindow.input().press(keys::F2);
    ASSERT_FALSE(byWindow.shell.opened.empty());

    // The output folder lies two levels down inside the library and is not created beforehand.
    const std::string out = cliTree.path("site/archive");
    const CliResult result = Cli(cliTree.root(), "pack").output(out).run();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out.substr(0, result.out.find('\n')), out + "/index.htm");
    EXPECT_EQ(cliTree.read("site/archive/index.htm"), byWindow.tree.read("index.htm"));
    const auto zips = ZipsIn(cliTree, "site/archive");
    EXPECT_EQ(zips, ZipsIn(byWindow.tree));
    // Two empty maps would be equal as well, so the comparison above needs a lower bound to mean
    // anything.
    EXPECT_GT(zips.size(), 10U);
    // The library itself gains nothing.
    EXPECT_TRUE(ZipsIn(cliTree).empty());
    EXPECT_FALSE(cliTree.exists("index.htm"));
}

TEST(PackCommand, UnzipTestsEveryArchiveAndRestoresItsCyrillicNames)
{
    SKIP_WITHOUT_ZIP();
    // Probes for the tool first, so a machine without it skips the test.
    if (std::system("unzip -v > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no unzip";
    }
    TempTree tree;
    WriteSampleLibrary(tree, 20);
    ASSERT_EQ(Cli(tree.root(), "pack").output(tree.path("out")).run().status, 0);
    bool cyrillic = false;
    for (const auto& [name, bytes] : ZipsIn(tree, "out")) {
        const std::string zip = tree.path("out/" + name);
        EXPECT_EQ(std::system(("unzip -tqq '" + zip + "' > /dev/null").c_str()), 0) << name;
        // The -o option overwrites without asking, so a path already unpacked from an earlier
        // archive cannot stop the run at a prompt.
        EXPECT_EQ(
            std::system(("unzip -qqo '" + zip + "' -d '" + tree.path("unzipped") + "'").c_str()), 0)
            << name;
        for (const ZipContent& entry : ReadZip(bytes).value_or(std::vector<ZipContent>{})) {
            // In UTF-8 a byte of 0x80 or more is not ASCII: "Б" starts with 0xD0. The cast is
            // needed where char is signed, as such a byte would then be negative.
            if (static_cast<unsigned char>(entry.name[0]) >= 0x80) {
                cyrillic = true;
            }
            if (entry.name.back() != '/') {
                EXPECT_EQ(tree.read("unzipped/" + entry.name), tree.read(entry.name)) << entry.name;
            }
        }
    }
    // Without at least one such name, the comparison of restored files would say nothing about
    // Cyrillic.
    EXPECT_TRUE(cyrillic);
}

TEST(PackCommand, EveryInstalledItemPackedAndUnpackedIntoAnEmptyTreeGivesTheSameFilesAndListing)
{
    SKIP_WITHOUT_ZIP();
    TempTree tree;
    WriteSampleLibrary(tree, 40);
    // The reserve items are not packed: without them the two trees list alike.
    std::error_code error;
    fs::remove_all(PathOf(tree.path("Dictionaries/Temp")), error);
    // The empty string stands for the library's root; in both places a folder holding "velmora" is
    // a module in reserve.
    for (const std::string& folder : {std::string(), std::string("Commentaries")}) {
        for (const auto& entry : fs::directory_iterator(PathOf(tree.path(folder)))) {
            if (entry.is_directory() && fs::exists(entry.path() / "velmora")) {
                fs::remove_all(entry.path(), error);
            }
        }
    }
    // The archives go to a tree of their own, so the library's snapshot and listings below are
    // free of them.
    TempTree packed;
    ASSERT_EQ(Cli(tree.root(), "pack").output(packed.path("out")).run().status, 0);
    TempTree copy;
    for (const auto& [name, bytes] : ZipsIn(packed, "out")) {
        ASSERT_TRUE(UnpackZip(bytes, copy.root())) << name;
    }
    // Every file unpacked is the library's, byte for byte, under the same name.
    const auto original = tree.snapshot();
    std::size_t files = 0;
    for (const auto& [path, bytes] : copy.snapshot()) {
        ASSERT_EQ(original.count(path), 1U) << path;
        EXPECT_EQ(bytes, original.at(path)) << path;
        files += path.back() == '/' ? 0 : 1;
    }
    // And every file of an item is there: of a folder with a descriptor, or of a dictionary's
    // base name.
    auto stem = [](const std::string& path) { return path.substr(0, path.rfind('.')); };
    // Holds two kinds of key, told apart by the last character: a module's folder ends in "/", a
    // dictionary's base name in ".". For example, "Dictionaries/a.idx" gives "Dictionaries/a.".
    std::set<std::string> items;
    for (const auto& [path, bytes] : original) {
        const std::size_t leaf = path.rfind('/');
        // The user's settings of the host are a "velmora.ini" too, but of no module.
        if (leaf != std::string::npos && path.rfind("users/", 0) != 0 &&
            path.compare(leaf, std::string::npos, "/velmora.ini") == 0) {
            items.insert(path.substr(0, leaf + 1));
        } else if (path.rfind("Dictionaries/", 0) == 0 && path.size() > 4 &&
                   path.compare(path.size() - 4, 4, ".idx") == 0) {
            items.insert(stem(path) + ".");
        }
    }
    std::size_t itemFiles = 0;
    for (const auto& file : original) {
        const std::string& path = file.first;
        // A dictionary claims every file that shares its base name whatever the extension, a
        // module everything beneath its folder. Using any_of counts a file once even if several
        // folders contain it.
        const bool inItem = path.back() != '/' &&
                            (items.count(stem(path) + ".") > 0 ||
                             std::any_of(items.begin(), items.end(), [&](const std::string& item) {
                                 return item.back() == '/' && path.rfind(item, 0) == 0;
                             }));
        itemFiles += inItem ? 1 : 0;
    }
    // Folder entries are left out of both totals, so archives may or may not store them.
    EXPECT_EQ(files, itemFiles);

    // This file is at the root and belongs to no item counted above, yet both trees need the same
    // one before their listings are compared.
    if (tree.exists("categories.lst")) {
        copy.file("categories.lst", tree.read("categories.lst"));
    }
    // The word "all" becomes an empty argument list, that is, a listing with no contour named; it
    // is kept as a word to label failures.
    for (const std::string& contour : std::vector<std::string>{"0", "1", "2", "all"}) {
        const std::vector<std::string> arguments =
            contour == "all" ? std::vector<std::string>{} : std::vector<std::string>{contour};
        const CliResult before = Cli(tree.root(), "list", arguments).run();
        const CliResult after = Cli(copy.root(), "list", arguments).run();
        EXPECT_EQ(after.out, before.out) << contour;
        EXPECT_EQ(after.status, before.status) << contour;
    }
}

TEST(PackCommand, WantsAnOutputFolder)
{
    TempTree tree;
    const CliResult result = Cli(tree.root(), "pack").run();
    // A missing option exits with 2, unlike the refusals below, which exit with 1. The test needs
    // no archive support and so has no skip.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--output"), std::string::npos);
}

TEST(PackCommand, AnUnknownContourIsRefusedAndNothingWritten)
{
    SKIP_WITHOUT_ZIP();
    TempTree tree;
    WriteSampleLibrary(tree, 5);
    const CliResult result =
        Cli(tree.root(), "pack", {"Нет такого"}).output(tree.path("out")).run();
    EXPECT_EQ(result.status, 1);
    EXPECT_FALSE(tree.exists("out/index.htm"));
}

TEST(PackCommand, WithoutTheZipLibraryItSaysSoAndFails)
{
    // The reverse of the other skips: this runs only in a build that cannot write archives, where
    // the command must explain itself and fail.
    if (ZipWritingAvailable()) {
        GTEST_SKIP() << "this build makes zip archives";
    }
    TempTree tree;
    const CliResult result = Cli(tree.root(), "pack").output(tree.path("out")).run();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("Архивы в этой сборке не поддерживаются"), std::string::npos);
}

}  // namespace
}  // namespace vmu::test
