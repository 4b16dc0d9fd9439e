/*
 * Checks that title searches reuse the descriptors a listing has already read, and still find what
 * is on disk now. SearchedLibrary writes and ages the files before it starts the window; a test
 * then lists a contour, notes the number of reads, searches and compares. Both tests depend on
 * real file stamps and are skipped where there are none.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "listing/contour_listing.h"
#include "search/title_search.h"
#include "support/file_stamps.h"
#include "support/test_window.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
namespace fs = std::filesystem;

// Titles of the same length.
const std::string kPsalms = "BibleName = Psalms\r\nBible = N\r\n";
const std::string kHymns = "BibleName = Hymns!\r\nBible = N\r\n";

// P is an installed book, R a reserve one because it has only "velmora" without ".ini", and Bible
// belongs to another contour.
struct SearchedLibrary {
    TestWindow t;

    SearchedLibrary()
    {
        t.fs.stamps = true;
        t.tree.file("P/velmora.ini", kPsalms);
        t.tree.file("R/velmora", kPsalms);
        t.tree.file("Bible/velmora.ini", "BibleName = Psalter\r\nBible = Y\r\n");
        for (const char* path : {"P/velmora.ini", "R/velmora", "Bible/velmora.ini"}) {
            age(path);
        }
        t.start();
    }

    void age(const std::string& path) const
    {
        fs::last_write_time(t.tree.path(path),
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
    }

    // Opening for both reading and writing keeps the existing file and does not cut it off, so the
    // new bytes must be as many as the old.
    void rewriteInPlace(const std::string& path, const std::string& bytes) const
    {
        std::fstream file(t.tree.path(path), std::ios::in | std::ios::out | std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST(CachedTitleSearch, ASearchOfTheListedContourAfterItsListingReadsNoUnchangedDescriptor)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    SearchedLibrary s;
    frmMain& w = s.t.window();
    ListModules(w, contours::OtherBooks);
    const int reads = s.t.fs.count(Op::Read);
    TitleMatches found = FindInContour(w, "Psalm", contours::OtherBooks);
    EXPECT_EQ(found.installed, std::vector<std::string>{"P"});
    EXPECT_EQ(found.reserve, std::vector<std::string>{"R"});
    EXPECT_EQ(s.t.fs.count(Op::Read), reads);

    // A title changed in place, its length and time kept, is found as it is now.
    s.rewriteInPlace("P/velmora.ini", kHymns);
    // Writing has set the time to now, so the file is aged again afterwards.
    s.age("P/velmora.ini");
    found = FindInContour(w, "Psalm", contours::OtherBooks);
    EXPECT_TRUE(found.installed.empty());
    EXPECT_EQ(found.reserve, std::vector<std::string>{"R"});
    EXPECT_EQ(FindInContour(w, "Hymns", contours::OtherBooks).installed,
              std::vector<std::string>{"P"});
}

TEST(CachedTitleSearch, ASearchOfAllBookContoursAfterAListingFindsWhatAFreshOneFinds)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    SearchedLibrary s;
    frmMain& w = s.t.window();
    // Only the Bibles are listed, yet the search below covers the other books as well and must
    // read nothing more.
    ListModules(w, contours::Bibles);
    const int reads = s.t.fs.count(Op::Read);
    // "Psal" fits both Psalter and Psalms; the "%" extends the search to all book contours.
    s.t.dialogs.inputAnswers.push_back("Psal%");
    SearchTitles(w);
    EXPECT_EQ(s.t.fs.count(Op::Read), reads);
    const std::vector<std::string> cached[2] = {w.List1[0].entries(), w.List1[1].entries()};
    EXPECT_EQ(cached[0], (std::vector<std::string>{"Bible", "P"}));

    // The reserve module installed: found in the installed list from now on.
    s.t.tree.file("R/velmora.ini", kPsalms);
    s.age("R/velmora.ini");
    s.t.dialogs.inputAnswers.push_back("Psal%");
    SearchTitles(w);
    const std::vector<std::string> installed = w.List1[0].entries();
    // Emptied so that the next search starts without kept descriptors; its result is the standard
    // for the one before.
    w.Descriptors.clear();
    s.t.dialogs.inputAnswers.push_back("Psal%");
    SearchTitles(w);
    EXPECT_EQ(installed, w.List1[0].entries());
    EXPECT_EQ(installed, (std::vector<std::string>{"Bible", "P", "R"}));
}

}  // namespace
}  // namespace vmu::test
