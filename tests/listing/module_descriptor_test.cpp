/*
 * Checks how a module folder's descriptor is read and how a listing of many folders reuses what an
 * earlier one read. The fixture cases look at ReadModuleDescriptor, which picks the installed or
 * the reserve file and hands back its bytes. The long case drives two CachedDescriptorReaders, one
 * on a single thread and one allowed several, each with its own DescriptorCache kept from listing
 * to listing. After changes on disk their results are compared with those of a reader whose cache
 * starts empty.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "library/code_page_1251.h"
#include "library/descriptor_cache.h"
#include "library/text_files.h"
#include "listing/module_descriptor.h"
#include "platform/real_file_system.h"
#include "support/faulty_file_system.h"
#include "support/file_stamps.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

class ModuleDescriptorRead : public ::testing::Test {
protected:
    TempTree tree;
    FaultyFileSystem fs;
    // Built from fs, so it has to be declared after it: members are initialised in the order of
    // declaration.
    TextFiles files{fs};
};

TEST_F(ModuleDescriptorRead, TheInstalledDescriptorDecidesAndTheReserveOneIsNotRead)
{
    tree.text("Mod/velmora.ini", "BibleName = Установленный\r\n");
    tree.text("Mod/velmora", "BibleName = Резервный\r\n");
    const int readsBefore = fs.count(Op::Read);
    const std::optional<ModuleDescriptor> descriptor =
        ReadModuleDescriptor(files, tree.path("Mod"));
    ASSERT_TRUE(descriptor.has_value());
    EXPECT_EQ(descriptor->pane, 0);
    // In the bytes stored: not converted.
    EXPECT_EQ(descriptor->bytes, CodePage1251::encode("BibleName = Установленный\r\n"));
    // Exactly one read, so the reserve file was not read even to be compared.
    EXPECT_EQ(fs.count(Op::Read) - readsBefore, 1);
}

TEST_F(ModuleDescriptorRead, AnEmptyOrMissingInstalledDescriptorLeavesTheReserveOne)
{
    // An empty velmora.ini counts as no descriptor, so the reader goes on to velmora and reports
    // pane 1.
    tree.file("Empty/velmora.ini", "");
    tree.file("Empty/velmora", "BibleName = R\r\n");
    tree.file("Missing/velmora", "BibleName = R\r\n");
    for (const char* folder : {"Empty", "Missing"}) {
        const std::optional<ModuleDescriptor> descriptor =
            ReadModuleDescriptor(files, tree.path(folder));
        ASSERT_TRUE(descriptor.has_value()) << folder;
        EXPECT_EQ(descriptor->pane, 1) << folder;
        EXPECT_EQ(descriptor->bytes, "BibleName = R\r\n") << folder;
    }
}

TEST_F(ModuleDescriptorRead, AFolderWithoutADescriptorThatHoldsAnythingHasNone)
{
    tree.dir("Bare");
    tree.file("BothEmpty/velmora.ini", "");
    tree.file("BothEmpty/velmora", "");
    EXPECT_FALSE(ReadModuleDescriptor(files, tree.path("Bare")).has_value());
    EXPECT_FALSE(ReadModuleDescriptor(files, tree.path("BothEmpty")).has_value());
}

TEST_F(ModuleDescriptorRead, AnObsoleteCategoryLineIsRepairedAsTheReaderRepairsIt)
{
    tree.text("Mod/velmora", "BibleName = X\r\nCathegories = :A:\r\n");
    const std::optional<ModuleDescriptor> descriptor =
        ReadModuleDescriptor(files, tree.path("Mod"));
    ASSERT_TRUE(descriptor.has_value());
    EXPECT_EQ(descriptor->pane, 1);
    // Both the old key and the colons around the category are rewritten, while the line before
    // stays as it was.
    EXPECT_EQ(descriptor->bytes, "BibleName = X\r\nCategories = |A|\r\n");
}

// What a listing takes of each folder, written out to be compared.
// With ahead, the stamps are started by the names of the last listing before the folder is
// listed, as ListModules starts them.
std::vector<std::string> ListedFacts(CachedDescriptorReader& reader, const std::string& folder,
                                     std::size_t parallelFrom, std::size_t* readCount = nullptr,
                                     bool ahead = false)
{
    RealFileSystem real;
    if (ahead) {
        reader.stampAhead(folder, parallelFrom);
    }
    const std::vector<std::string> names = real.listSubfolders(folder);
    std::vector<std::string> listed;
    // Lines are appended in the order of the calls and without a lock, so factsOfAll has to call
    // visit in the order of names and from one thread at a time.
    const auto visit = [&](std::size_t i, const std::optional<ModuleFacts>& facts) {
        std::string line = names[i];
        // A folder without a descriptor adds its bare name. For others follow the pane, a letter
        // or dash for each of three flags, the title and the bars, so a difference in one of them
        // gives a different line.
        if (facts) {
            line += " " + std::to_string(facts->pane) + (facts->facts.bibleYes ? "Y" : "-") +
                    (facts->facts.bibleNo ? "N" : "-") + (facts->facts.categoriesLine ? "C" : "-") +
                    " " + std::string(facts->facts.title.value_or("(none)")) + " " +
                    std::string(facts->facts.bars);
            // Facts that carry bytes are counted as read in this listing; those served from the
            // cache are expected to carry none.
            if (readCount != nullptr && facts->bytes) {
                ++*readCount;
            }
        }
        listed.push_back(std::move(line));
    };
    reader.factsOfAll(folder, names, visit, parallelFrom);
    return listed;
}

TEST(CachedDescriptorReaderOnThreads, ListsAsOneThreadDoesAmongChangesInThousandsOfFolders)
{
    if (!kRealFileStamps) {
        GTEST_SKIP() << kNoFileStamps;
    }
    namespace fs = std::filesystem;
    TempTree tree;
    RealFileSystem real;
    TextFiles files{real};
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Sets the write time an hour back. A file and its rewrite get the same time, so the time
    // alone cannot show the change. Missing files are skipped, since last_write_time would throw
    // on them.
    const auto age = [&](const std::string& relative) {
        if (fs::exists(tree.path(relative))) {
            fs::last_write_time(tree.path(relative), longAgo);
        }
    };
    const auto descriptor = [](std::size_t i, const char* bible) {
        return "BibleName = M" + std::to_string(i) + "\r\nBible = " + bible +
               "\r\nCategories = |C" + std::to_string(i % 7) + "|\r\n";
    };
    constexpr std::size_t kFolders = 3000;
    for (std::size_t i = 0; i < kFolders; ++i) {
        const std::string module = "Lib/M" + std::to_string(i);
        // Five kinds of folder, 600 of each: installed only, reserve only, an empty installed file
        // beside a reserve one, both with differing contents, and none at all.
        switch (i % 5) {
        case 0: tree.file(module + "/velmora.ini", descriptor(i, "Y")); break;
        case 1: tree.file(module + "/velmora", descriptor(i, "N")); break;
        case 2:
            tree.file(module + "/velmora.ini", "");
            tree.file(module + "/velmora", descriptor(i, "Y"));
            break;
        case 3:
            tree.file(module + "/velmora.ini", descriptor(i, "N"));
            tree.file(module + "/velmora", descriptor(i, "Y"));
            break;
        default: tree.dir(module); break;
        }
        age(module + "/velmora.ini");
        age(module + "/velmora");
    }
    const std::string folder = tree.path("Lib");
    // No listing reaches this number of folders, so the reader stays on one thread; the 16 used
    // for the other is far below 3000.
    constexpr std::size_t kSerial = std::numeric_limits<std::size_t>::max();
    DescriptorCache serialCache;
    DescriptorCache threadsCache;
    CachedDescriptorReader serial(files, &serialCache);
    CachedDescriptorReader threads(files, &threadsCache);
    const std::vector<std::string> first = ListedFacts(serial, folder, kSerial);
    EXPECT_EQ(ListedFacts(threads, folder, 16), first);
    ASSERT_EQ(threadsCache.size(), serialCache.size());

    // Rewrites (of the same length and of another), renamed folders, removed descriptors, an
    // installed one made where only the reserve one stood, spread through the folders.
    for (std::size_t i = 0; i < kFolders; i += 37) {
        const std::string module = "Lib/M" + std::to_string(i);
        switch (i % 5) {
        // The size and the write time stay the same here: in folder 0, M0, Y and C0 become M1, N
        // and C1.
        case 0: tree.file(module + "/velmora.ini", descriptor(i + 1, "N")); break;
        case 1: tree.file(module + "/velmora.ini", descriptor(i, "Y") + "Extra = 1\r\n"); break;
        // Only the empty velmora.ini stays, so the folder no longer has a descriptor; in the next
        // case the reserve file takes over.
        case 2: fs::remove(tree.path(module + "/velmora")); break;
        case 3: fs::remove(tree.path(module + "/velmora.ini")); break;
        default: tree.file(module + "/velmora", descriptor(i, "N")); break;
        }
        age(module + "/velmora.ini");
        age(module + "/velmora");
    }
    for (std::size_t i = 11; i < kFolders; i += 53) {
        fs::rename(tree.path("Lib/M" + std::to_string(i)),
                   tree.path("Lib/Renamed" + std::to_string(i)));
    }
    DescriptorCache freshCache;
    CachedDescriptorReader fresh(files, &freshCache);
    const std::vector<std::string> truth = ListedFacts(fresh, folder, kSerial);
    std::size_t serialReads = 0;
    std::size_t threadsReads = 0;
    EXPECT_EQ(ListedFacts(serial, folder, kSerial, &serialReads), truth);
    EXPECT_EQ(ListedFacts(threads, folder, 16, &threadsReads), truth);
    EXPECT_EQ(threadsReads, serialReads);
    EXPECT_GT(serialReads, 0u);
    // At most 82 altered and 57 renamed folders have cause to be read again, 139 together, well
    // under the bound of 300.
    EXPECT_LT(serialReads, kFolders / 10);
    EXPECT_EQ(threadsCache.size(), serialCache.size());

    // What was read again is kept: nothing more is read.
    threadsReads = 0;
    EXPECT_EQ(ListedFacts(threads, folder, 16, &threadsReads), truth);
    EXPECT_EQ(threadsReads, 0u);

    // Stamped ahead by the names of the last listing: the same names with descriptors
    // rewritten among them, then other names, then nothing changed.
    for (std::size_t i = 3; i < kFolders; i += 41) {
        // These folders were renamed above; writing to the old name would make a new folder
        // instead of a rewrite.
        if (i % 53 != 11) {
            tree.file("Lib/M" + std::to_string(i) + "/velmora.ini", descriptor(i + 2, "Y"));
            age("Lib/M" + std::to_string(i) + "/velmora.ini");
        }
    }
    DescriptorCache rewrittenCache;
    CachedDescriptorReader rewritten(files, &rewrittenCache);
    const std::vector<std::string> rewrittenTruth = ListedFacts(rewritten, folder, kSerial);
    threadsReads = 0;
    EXPECT_EQ(ListedFacts(threads, folder, 16, &threadsReads, true), rewrittenTruth);
    EXPECT_GT(threadsReads, 0u);
    // The last listing's names still hold M7, so stamps started ahead from them cover a folder
    // that is gone and miss Again7. The facts must come out right all the same.
    fs::rename(tree.path("Lib/M7"), tree.path("Lib/Again7"));
    DescriptorCache renamedCache;
    CachedDescriptorReader renamed(files, &renamedCache);
    const std::vector<std::string> renamedTruth = ListedFacts(renamed, folder, kSerial);
    EXPECT_EQ(ListedFacts(threads, folder, 16, nullptr, true), renamedTruth);
    // Reset by hand, since ListedFacts only adds to the counter. The listing before has already
    // taken in the new name, so nothing is left to read.
    threadsReads = 0;
    EXPECT_EQ(ListedFacts(threads, folder, 16, &threadsReads, true), renamedTruth);
    EXPECT_EQ(threadsReads, 0u);
}

}  // namespace
}  // namespace vmu::test
