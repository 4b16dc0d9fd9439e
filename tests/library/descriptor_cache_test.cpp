/*
 * Checks the cache that spares reading a module's descriptor again while its file stamp is
 * unchanged. Most tests keep scanned facts under a module path, with the pane, the stamp and the
 * read limit, then alter the disk or the limit and see whether find still answers. Entries are
 * refused when the file changed too shortly before the read or when the facts are too large. The
 * last test needs no disk: it drives one cache through a sequence of changes and compares the bulk
 * lookup with single lookups.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "library/descriptor_cache.h"
#include "library/descriptor_facts.h"
#include "platform/path_join.h"
#include "platform/real_file_system.h"
#include "support/file_stamps.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = 1000;
const std::string kBytes = "BibleName = T\r\nBible = N\r\nCategories = |A||B|\r\n";

// A module on disk together with the stamp of its descriptor, ready to be kept. Nothing is in the
// cache yet; each test calls keep with what it wants to try.
struct Kept {
    TempTree tree;
    RealFileSystem disk;
    DescriptorCache cache;
    std::string module;
    FileStamp stamp;

    Kept()
    {
        tree.file("M/velmora.ini", kBytes);
        // Sets the file an hour back, since keep refuses a descriptor changed just before it was
        // read. This has to come before the stamp is taken, or the stamp would not match the file
        // on disk.
        fs::last_write_time(tree.path("M/velmora.ini"),
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
        module = tree.path("M");
        stamp = *disk.stamp(tree.path("M/velmora.ini"));
    }
};

TEST(DescriptorCache, GivesBackTheFactsKeptWhileTheDescriptorIsUnchanged)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    Kept k;
    const DescriptorFacts facts = ScanDescriptor(kBytes);
    k.cache.keep(k.module, 0, facts, k.stamp, kLimit);
    // find is given the file system as well, because it compares the kept stamp with the file as
    // it now is.
    const std::optional<KnownDescriptor> known = k.cache.find(k.disk, k.module, kLimit);
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->pane, 0);
    EXPECT_EQ(known->facts.bibleYes, facts.bibleYes);
    EXPECT_EQ(known->facts.bibleNo, facts.bibleNo);
    EXPECT_EQ(known->facts.categoriesLine, facts.categoriesLine);
    EXPECT_EQ(known->facts.obsoleteLine, facts.obsoleteLine);
    EXPECT_EQ(known->facts.title, facts.title);
    EXPECT_EQ(known->facts.bars, facts.bars);
    // Under another read limit the descriptor may read otherwise.
    EXPECT_EQ(k.cache.find(k.disk, k.module, kLimit - 1), std::nullopt);
    // The failed find has also dropped the entry, so find is not a mere query: asking with another
    // limit costs the facts kept under the first one.
    EXPECT_FALSE(k.cache.holds(k.module));
}

TEST(DescriptorCache, KeepsNothingChangedWithinTheSettlingTimeOfItsRead)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    Kept k;
    const DescriptorFacts facts = ScanDescriptor(kBytes);
    // The last argument is the time of the read. One nanosecond short of the settling time is
    // refused, and exactly the settling time, as in the next call, is accepted.
    k.cache.keep(k.module, 0, facts, k.stamp, kLimit,
                 k.stamp.modifiedNs + DescriptorCache::kSettledNs - 1);
    EXPECT_FALSE(k.cache.holds(k.module));
    k.cache.keep(k.module, 0, facts, k.stamp, kLimit,
                 k.stamp.modifiedNs + DescriptorCache::kSettledNs);
    EXPECT_TRUE(k.cache.holds(k.module));
}

TEST(DescriptorCache, KeepsNoDescriptorWithMoreThanItsShareOfTitleAndBars)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    Kept k;
    // The text between the bars alone fills the share, so with its two bars the span is two bytes
    // over it. The stamp is an hour old, which leaves size as the only ground for refusal.
    const std::string large =
        "x\r\nCategories=|" + std::string(DescriptorCache::kMostKeptBytes, 'a') + "|";
    k.cache.keep(k.module, 0, ScanDescriptor(large), k.stamp, kLimit);
    EXPECT_FALSE(k.cache.holds(k.module));
}

TEST(DescriptorCache, AReserveDescriptorStandsOnlyWhileTheInstalledOneIsMissingOrEmpty)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    Kept k;
    // Renaming keeps the modification time, so the reserve file is still an hour old and counts as
    // settled.
    fs::rename(k.tree.path("M/velmora.ini"), k.tree.path("M/velmora"));
    const FileStamp reserve = *k.disk.stamp(k.tree.path("M/velmora"));
    const DescriptorFacts facts = ScanDescriptor(kBytes);
    k.cache.keep(k.module, 1, facts, reserve, kLimit);
    EXPECT_TRUE(k.cache.find(k.disk, k.module, kLimit).has_value());
    // An empty installed descriptor counts as a missing one, so the reserve facts still stand; a
    // single byte in it, as below, is enough to end that.
    k.tree.file("M/velmora.ini", "");
    EXPECT_TRUE(k.cache.find(k.disk, k.module, kLimit).has_value());
    k.tree.file("M/velmora.ini", "x");
    EXPECT_FALSE(k.cache.find(k.disk, k.module, kLimit).has_value());
}

// One step of a window's life: a change to the cache, then a listing's lookups of a folder.
struct LookUpAllStep {
    const char* name;
    // Module to keep before the lookups, written as folder/name; null leaves the cache as it is.
    const char* keep;
    // Read only when keep is set.
    std::uint8_t pane;
    const char* forget;
    const char* folder;
    std::vector<std::string> names;
    std::size_t limit;
};

TEST(DescriptorCache, LookUpAllFindsWhatALookUpOfEachPathFindsAsTheCacheAndTheNamesChange)
{
    DescriptorCache cache;
    const DescriptorFacts facts = ScanDescriptor(kBytes);
    // Raised for each keep, so no two entries share a stamp and an answer left over from an
    // earlier state shows up in the comparison.
    std::uint64_t inode = 0;
    // "F/a" is the module a of the folder F, its path joined as the listing joins it.
    const auto path = [](const std::string& module) {
        const std::size_t slash = module.find('/');
        return JoinPath(module.substr(0, slash), module.substr(slash + 1));
    };
    const auto keep = [&](const std::string& module, std::uint8_t pane) {
        // The time of the read is 1000 seconds on the clock's count, far beyond the small numbers
        // in the stamp, so the entry is taken as settled.
        cache.keep(path(module), pane, facts, FileStamp{10, 1, 1, ++inode}, kLimit,
                   1'000'000'000'000);
    };
    for (const char* module : {"F/a", "F/b", "F/ab", "F/bc", "G/a"}) {
        keep(module, 0);
    }
    // The steps share one cache and must run in this order: F/c is not found until "Kept" adds it.
    // The two split rows both join to "abc", so a bulk lookup that recognised a repeated list by
    // its joined bytes would return the answers for the wrong names.
    const std::vector<LookUpAllStep> steps = {
        {"First", nullptr, 0, nullptr, "F", {"a", "b", "c"}, kLimit},
        {"Again", nullptr, 0, nullptr, "F", {"a", "b", "c"}, kLimit},
        {"OtherFolderSameNames", nullptr, 0, nullptr, "G", {"a", "b", "c"}, kLimit},
        {"Back", nullptr, 0, nullptr, "F", {"a", "b", "c"}, kLimit},
        {"OtherLimit", nullptr, 0, nullptr, "F", {"a", "b", "c"}, kLimit - 1},
        {"Forgotten", nullptr, 0, "F/a", "F", {"a", "b", "c"}, kLimit},
        {"Kept", "F/c", 0, nullptr, "F", {"a", "b", "c"}, kLimit},
        {"KeptInTheOtherPane", "F/a", 1, nullptr, "F", {"a", "b", "c"}, kLimit},
        {"OtherOrder", nullptr, 0, nullptr, "F", {"c", "b", "a"}, kLimit},
        {"SameBytesSplitOneWay", nullptr, 0, nullptr, "F", {"ab", "c"}, kLimit},
        {"SameBytesSplitTheOther", nullptr, 0, nullptr, "F", {"a", "bc"}, kLimit},
        {"Fewer", nullptr, 0, nullptr, "F", {"a"}, kLimit},
        {"None", nullptr, 0, nullptr, "F", {}, kLimit},
        {"AllAgain", nullptr, 0, nullptr, "F", {"a", "b", "c"}, kLimit},
    };
    for (const LookUpAllStep& step : steps) {
        if (step.keep != nullptr) {
            keep(step.keep, step.pane);
        }
        if (step.forget != nullptr) {
            cache.forget(path(step.forget));
        }
        const std::vector<DescriptorCache::Lookup> all =
            cache.lookUpAll(step.folder, step.names, step.limit);
        ASSERT_EQ(all.size(), step.names.size()) << step.name;
        // Answers stand in the order of the names, one for each, with an empty entry for a module
        // that is not kept. The entry pointers are compared too, so both ways must reach the same
        // stored object.
        for (std::size_t i = 0; i < all.size(); ++i) {
            const DescriptorCache::Lookup one =
                cache.lookUp(JoinPath(step.folder, step.names[i]), step.limit);
            EXPECT_EQ(all[i].entry, one.entry) << step.name << " " << step.names[i];
            EXPECT_EQ(all[i].sameLimit, one.sameLimit) << step.name << " " << step.names[i];
            EXPECT_EQ(all[i].pane, one.pane) << step.name << " " << step.names[i];
            EXPECT_EQ(all[i].stamp, one.stamp) << step.name << " " << step.names[i];
        }
    }
    // Guards against agreement on nothing: if both lookups found no entry at all, the loop above
    // would still pass.
    EXPECT_NE(cache.lookUpAll("F", {"a", "c"}, kLimit)[1].entry, nullptr);
    EXPECT_EQ(cache.lookUpAll("F", {"a", "c"}, kLimit)[0].pane, 1);
}

}  // namespace
}  // namespace vmu::test
