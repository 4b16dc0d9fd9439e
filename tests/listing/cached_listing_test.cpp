/*
 * Checks that listing modules from cached descriptors gives what reading them again would give. A
 * library of four modules is listed so that the window's Descriptors fill, something is changed on
 * the disk, and the next listing is compared with one made after Descriptors is cleared. Counts of
 * reads and the onRead callback show when a descriptor was really read. A descriptor is kept only
 * if its write time is old enough, so files are aged after they are written. Where real file
 * stamps are not to be had, the tests are skipped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "listing/contour_listing.h"
#include "listing/library_paths.h"
#include "platform/path_join.h"
#include "support/file_stamps.h"
#include "support/test_window.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
namespace fs = std::filesystem;

// An hour back, so that a file given this time no longer counts as just written.
const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);

// Descriptors of the same length, the one a Bible, the other another book.
const std::string kBible = "BibleName = Bible\r\nBible = Y\r\nCategories = |A|\r\n";
// At 48 bytes each, the file size cannot tell one from the other after a rewrite.
const std::string kOther = "BibleName = Other\r\nBible = N\r\nCategories = |A|\r\n";

/// A window whose file system stamps files, on modules whose descriptors were written long
/// ago: what a listing learns of them is cached.
struct CachedLibrary {
    TestWindow t;

    CachedLibrary()
    {
        t.fs.stamps = true;
        t.tree.file("A/velmora.ini", kBible);
        t.tree.file("B/velmora.ini", kOther);
        t.tree.file("C/velmora", kBible);
        t.tree.file("D/velmora.ini", kOther);
        // D has both descriptors. The installed one, velmora.ini, is the one that counts, so D
        // lists as another book and not as a Bible.
        t.tree.file("D/velmora", kBible);
        for (const char* path :
             {"A/velmora.ini", "B/velmora.ini", "C/velmora", "D/velmora.ini", "D/velmora"}) {
            age(path);
        }
        t.tree.text("categories.lst", "A\r\n");
        t.start();
    }

    void age(const std::string& path) const { fs::last_write_time(t.tree.path(path), kLongAgo); }

    /// Both lists of a contour, installed then reserve.
    std::vector<std::string> list(int contour)
    {
        frmMain& w = t.window();
        ListModules(w, contour);
        std::vector<std::string> entries = w.List1[0].entries();
        // Keeps the two lists apart: without the mark, X and Y both installed would look the same
        // as X installed and Y in the reserve.
        entries.push_back("|");
        for (const std::string& entry : w.List1[1].entries()) {
            entries.push_back(entry);
        }
        return entries;
    }

    /// What a listing with nothing known gives.
    std::vector<std::string> listFresh(int contour)
    {
        // The listing that follows fills Descriptors again, so later calls to list start from what
        // was read here.
        t.window().Descriptors.clear();
        return list(contour);
    }
};

struct ChangeRow {
    const char* name;
    std::function<void(CachedLibrary&)> change;
    /// Whether the change changes what the Bibles or the other books list.
    bool changesLists;
};

void PrintTo(const ChangeRow& row, std::ostream* out)
{
    *out << row.name;
}

void rewriteInPlace(const CachedLibrary& c, const std::string& path, const std::string& bytes)
{
    // Opening for both in and out does not truncate, so the same file stays in place. The stream
    // is closed on return, which matters to callers that set the time next: a later flush would
    // change it again.
    std::fstream file(c.t.tree.path(path), std::ios::in | std::ios::out | std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class CachedListing : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(CachedListing, ListsAfterAChangeOnTheDiskWhatAFreshReadLists)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    CachedLibrary c;
    const std::vector<int> contours = {contours::Bibles, contours::OtherBooks, 3};
    std::vector<std::vector<std::string>> before;
    for (const int contour : contours) {
        before.push_back(c.list(contour));
    }
    // One entry for each module folder, not for each file: D has two descriptors but counts once.
    EXPECT_EQ(c.t.window().Descriptors.size(), 4u);
    GetParam().change(c);
    bool changed = false;
    for (std::size_t i = 0; i < contours.size(); ++i) {
        const std::vector<std::string> listed = c.list(contours[i]);
        EXPECT_EQ(listed, c.listFresh(contours[i])) << "contour " << contours[i];
        changed = changed || listed != before[i];
    }
    // Keeps a row from passing because its change did nothing, and holds the rows marked false to
    // unchanged lists.
    EXPECT_EQ(changed, GetParam().changesLists);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CachedListing,
    ::testing::Values(
        ChangeRow{"Nothing", [](CachedLibrary&) {}, false},
        ChangeRow{"RewriteOfTheSameLengthKeepingTheTime",
                  [](CachedLibrary& c) {
                      rewriteInPlace(c, "A/velmora.ini", kOther);
                      // With the file, its size and its write time all as before, on POSIX only
                      // the change time, which the system itself sets, can tell that it was
                      // rewritten.
                      c.age("A/velmora.ini");
                  },
                  true},
        ChangeRow{"RewriteOfTheSameLength",
                  [](CachedLibrary& c) { rewriteInPlace(c, "A/velmora.ini", kOther); }, true},
        ChangeRow{"ReplaceByRenameKeepingTheTime",
                  [](CachedLibrary& c) {
                      c.t.tree.file("A/new", kOther);
                      c.age("A/new");
                      // The rename puts a different file under the old name, with the same size
                      // and write time as the one it replaces.
                      fs::rename(c.t.tree.path("A/new"), c.t.tree.path("A/velmora.ini"));
                  },
                  true},
        ChangeRow{"Touch",
                  [](CachedLibrary& c) {
                      fs::last_write_time(c.t.tree.path("B/velmora.ini"),
                                          fs::file_time_type::clock::now());
                  },
                  false},
        ChangeRow{"MoveToTheReserve",
                  [](CachedLibrary& c) {
                      fs::rename(c.t.tree.path("A/velmora.ini"), c.t.tree.path("A/velmora"));
                  },
                  true},
        ChangeRow{"RemovedDescriptor",
                  [](CachedLibrary& c) { fs::remove(c.t.tree.path("B/velmora.ini")); }, true},
        ChangeRow{"ReserveModuleInstalledBesideItsReserveDescriptor",
                  [](CachedLibrary& c) {
                      c.t.tree.file("C/velmora.ini", kOther);
                      c.age("C/velmora.ini");
                  },
                  true},
        ChangeRow{"EmptyInstalledDescriptorBesideTheReserveOne",
                  [](CachedLibrary& c) {
                      // An empty velmora.ini does not make C installed; the reserve descriptor
                      // still counts, so the lists stay as they were.
                      c.t.tree.file("C/velmora.ini", "");
                      c.age("C/velmora.ini");
                  },
                  false},
        ChangeRow{"InstalledDescriptorEmptied",
                  [](CachedLibrary& c) {
                      // D falls back to its reserve descriptor, which is a Bible, so it leaves the
                      // installed other books.
                      c.t.tree.file("D/velmora.ini", "");
                      c.age("D/velmora.ini");
                  },
                  true},
        ChangeRow{"ModuleFolderRemoved",
                  [](CachedLibrary& c) { fs::remove_all(c.t.tree.path("B")); }, true}));

TEST(CachedListing, ListingAgainReadsNoDescriptorThatIsUnchanged)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    CachedLibrary c;
    const std::vector<std::string> first = c.list(contours::OtherBooks);
    const int reads = c.t.fs.count(Op::Read);
    EXPECT_EQ(c.list(contours::OtherBooks), first);
    // The order in which the two arguments are run does not matter: list reads nothing either
    // before or after listFresh, so the sum is four reads.
    EXPECT_EQ(c.list(contours::Bibles), c.listFresh(contours::Bibles));
    // The fresh listing alone reads, one descriptor of each of the four modules.
    EXPECT_EQ(c.t.fs.count(Op::Read), reads + 4);
}

TEST(CachedListing, ADescriptorChangedJustBeforeItsReadIsReadAgainNextTime)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    CachedLibrary c;
    c.t.tree.file("A/velmora.ini", kBible);  // now: its time may not show the next change
    c.list(contours::Bibles);
    const std::string a = JoinPath(ContourFolder(c.t.window(), contours::Bibles, true), "A");
    EXPECT_FALSE(c.t.window().Descriptors.holds(a));
    EXPECT_TRUE(c.t.window().Descriptors.holds(
        JoinPath(ContourFolder(c.t.window(), contours::Bibles, true), "B")));
}

TEST(CachedListing, ARepairedDescriptorIsNotKeptFromTheBytesBeforeTheRepair)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    CachedLibrary c;
    c.t.tree.file("E/velmora.ini", "BibleName = E\r\nBible = N\r\nCathegories = :A|\r\n");
    c.age("E/velmora.ini");
    // Whichever listing runs first repairs the file, which gives it a new write time, so the
    // second reads it too soon after the change to keep it.
    EXPECT_EQ(c.list(3), c.listFresh(3));
    const std::string e = JoinPath(ContourFolder(c.t.window(), 3, true), "E");
    EXPECT_FALSE(c.t.window().Descriptors.holds(e));
    // With an old time again, the repaired bytes may now be kept.
    c.age("E/velmora.ini");
    const std::vector<std::string> listed = c.list(3);
    EXPECT_TRUE(c.t.window().Descriptors.holds(e));
    EXPECT_EQ(listed, c.listFresh(3));
    EXPECT_EQ(c.t.tree.read("E/velmora.ini"), "BibleName = E\r\nBible = N\r\nCategories = |A|\r\n");
}

TEST(CachedListing, ListContourEntriesTellsTheDescriptorsItReadsAndNotThoseItKnew)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    CachedLibrary c;
    frmMain& w = c.t.window();
    std::vector<std::string> read;
    const auto onRead = [&read](const std::string& name, std::uint8_t pane,
                                std::string_view bytes) {
        read.push_back(name + ":" + std::to_string(pane) + ":" + std::string(bytes));
    };
    const std::vector<ContourEntries> first =
        ListContourEntries(w, {contours::Bibles, contours::OtherBooks, 3}, onRead);
    // Sorted because the order of the calls is not part of what is checked.
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<std::string>{"A:0:" + kBible, "B:0:" + kOther, "C:1:" + kBible,
                                              "D:0:" + kOther}));
    read.clear();
    const std::vector<ContourEntries> again =
        ListContourEntries(w, {contours::Bibles, contours::OtherBooks, 3}, onRead);
    EXPECT_TRUE(read.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].installed, first[i].installed);
        EXPECT_EQ(again[i].reserve, first[i].reserve);
    }
}

TEST(CachedListing, ALowerReadLimitIsNotAnsweredFromWhatTheFormerOneRead)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    CachedLibrary c;
    c.list(contours::Bibles);
    // The new limit is 45 bytes, three fewer than each descriptor has, so what the listing above
    // kept was read under a limit that no longer applies.
    c.t.window().files.setDescriptorLimit(kBible.size() - 3);
    EXPECT_EQ(c.list(contours::OtherBooks), c.listFresh(contours::OtherBooks));
}

}  // namespace
}  // namespace vmu::test
