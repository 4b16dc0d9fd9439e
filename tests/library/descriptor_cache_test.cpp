#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "library/descriptor_cache.h"
#include "library/descriptor_facts.h"
#include "platform/real_file_system.h"
#include "support/file_stamps.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLimit = 1000;
const std::string kBytes = "BibleName = T\r\nBible = N\r\nCategories = |A||B|\r\n";

struct Kept {
    TempTree tree;
    RealFileSystem disk;
    DescriptorCache cache;
    std::string module;
    FileStamp stamp;

    Kept()
    {
        tree.file("M/velmora.ini", kBytes);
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
    EXPECT_FALSE(k.cache.holds(k.module));
}

TEST(DescriptorCache, KeepsNothingChangedWithinTheSettlingTimeOfItsRead)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    Kept k;
    const DescriptorFacts facts = ScanDescriptor(kBytes);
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
    fs::rename(k.tree.path("M/velmora.ini"), k.tree.path("M/velmora"));
    const FileStamp reserve = *k.disk.stamp(k.tree.path("M/velmora"));
    const DescriptorFacts facts = ScanDescriptor(kBytes);
    k.cache.keep(k.module, 1, facts, reserve, kLimit);
    EXPECT_TRUE(k.cache.find(k.disk, k.module, kLimit).has_value());
    k.tree.file("M/velmora.ini", "");
    EXPECT_TRUE(k.cache.find(k.disk, k.module, kLimit).has_value());
    k.tree.file("M/velmora.ini", "x");
    EXPECT_FALSE(k.cache.find(k.disk, k.module, kLimit).has_value());
}

}  // namespace
}  // namespace vmu::test
