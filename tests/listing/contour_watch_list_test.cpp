/*
 * Checks which folders and descriptor files ContourWatchList names for the contour chosen in the
 * main window. A case fills a temporary library tree, starts the window over it, picks a contour
 * through simulated input and inspects the returned WatchedPaths. The counts and limits in the
 * Bible cases follow from the folders Library makes, so a module added there shifts them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "listing/contour_watch_list.h"
#include "platform/path_join.h"
#include "support/test_window.h"
#include "window/contours.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

bool Holds(const std::vector<std::string>& paths, const std::string& path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

/// Two installed Bibles and a reserve one, a folder without a descriptor, a commentary.
void Library(TestWindow& t)
{
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66));
    t.module("Geneva", TestWindow::descriptor("Женевская", true, 66));
    // The false makes this a reserve module: its descriptor is the file velmora, not velmora.ini,
    // as the first test expects.
    t.module("Kjv", TestWindow::descriptor("King James", true, 66), false);
    t.tree.dir("Empty");
    t.module("Commentaries/Comm", TestWindow::descriptor("Толкования", false, 3));
}

TEST(ContourWatchList, AContourOfModulesWatchesItsFoldersAndListedDescriptors)
{
    TestWindow t;
    Library(t);
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    const std::string root = t.tree.root();

    const WatchedPaths paths = ContourWatchList(w);

    EXPECT_TRUE(paths.complete);
    EXPECT_EQ(paths.contourFolders, 1U);
    EXPECT_EQ(paths.folders.front(), root);
    // A folder without a descriptor is watched too, though it adds no file.
    EXPECT_TRUE(Holds(paths.folders, JoinPath(root, "Empty")));
    EXPECT_TRUE(Holds(paths.folders, JoinPath(root, "Kjv")));
    EXPECT_TRUE(Holds(paths.files, JoinPath(JoinPath(root, "Rst"), "velmora.ini")));
    EXPECT_TRUE(Holds(paths.files, JoinPath(JoinPath(root, "Kjv"), "velmora")));
    // Rst, Geneva and Kjv give one descriptor each; Empty and Commentaries give none.
    EXPECT_EQ(paths.files.size(), 3U);
}

TEST(ContourWatchList, TheCommentariesWatchTheirFolderAndTheRoot)
{
    TestWindow t;
    Library(t);
    frmMain& w = t.start();
    t.input().chooseContour(contours::Commentaries(w.Combo1));
    const std::string root = t.tree.root();
    const std::string folder = JoinPath(root, "Commentaries");

    const WatchedPaths paths = ContourWatchList(w);

    // The root and Commentaries count as contour folders; Comm is in the folder list but not in
    // this count.
    EXPECT_EQ(paths.contourFolders, 2U);
    EXPECT_TRUE(Holds(paths.folders, root));
    EXPECT_TRUE(Holds(paths.folders, folder));
    EXPECT_TRUE(Holds(paths.folders, JoinPath(folder, "Comm")));
    EXPECT_FALSE(Holds(paths.folders, JoinPath(root, "Rst")));
}

TEST(ContourWatchList, TheDictionariesWatchTheirTwoFolders)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 1);
    frmMain& w = t.start();

    const WatchedPaths paths = ContourWatchList(w);

    // No contour is chosen here, as the window starts on the dictionaries. Both counts are 3, so
    // no module folders are added.
    EXPECT_EQ(paths.folders.size(), 3U);
    EXPECT_EQ(paths.contourFolders, 3U);
    EXPECT_TRUE(paths.files.empty());
}

TEST(ContourWatchList, OverTheLimitTheDescriptorsGoFirstThenTheModuleFolders)
{
    TestWindow t;
    Library(t);
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    // Five module folders (Commentaries among them) and three listed descriptors.
    const WatchedPaths folders = ContourWatchList(w, 5);
    EXPECT_FALSE(folders.complete);
    // The full list needs 5 module folders and 3 files, 8 in all, which is over 5. Without the
    // files the 5 folders fit; the root comes on top without counting against the limit, so 6 are
    // returned.
    EXPECT_EQ(folders.folders.size(), 6U);
    EXPECT_TRUE(folders.files.empty());

    // One below the five module folders: they are dropped all together, not cut to four, and only
    // the root stays.
    const WatchedPaths contourOnly = ContourWatchList(w, 4);
    EXPECT_FALSE(contourOnly.complete);
    EXPECT_EQ(contourOnly.folders, std::vector<std::string>{t.tree.root()});
}

TEST(ContourWatchList, RightAfterAListingOfMoreFoldersThanTheLimitTheFolderIsNotListedAgain)
{
    TestWindow t;
    Library(t);
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    // Taken after the contour is chosen, so listing done by that choice is not counted.
    const int lists = t.fs.count(FaultyFileSystem::Op::List);
    const WatchedPaths contourOnly = ContourWatchList(w, 4);
    EXPECT_EQ(t.fs.count(FaultyFileSystem::Op::List), lists);
    EXPECT_FALSE(contourOnly.complete);
    EXPECT_EQ(contourOnly.folders, std::vector<std::string>{t.tree.root()});
    // Within the limit the folders are listed for their names.
    EXPECT_EQ(ContourWatchList(w, 5).folders.size(), 6U);
}

TEST(ContourWatchList, NothingIsWatchedUnderTheHelpEntry)
{
    TestWindow t;
    Library(t);
    frmMain& w = t.start();
    t.input().press(keys::F1);
    EXPECT_TRUE(ContourWatchList(w).empty());
}

}  // namespace
}  // namespace vmu::test
