#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "library/code_page_1251.h"
#include "library/text_files.h"
#include "listing/module_descriptor.h"
#include "support/faulty_file_system.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

class ModuleDescriptorRead : public ::testing::Test {
protected:
    TempTree tree;
    FaultyFileSystem fs;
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
    EXPECT_EQ(fs.count(Op::Read) - readsBefore, 1);
}

TEST_F(ModuleDescriptorRead, AnEmptyOrMissingInstalledDescriptorLeavesTheReserveOne)
{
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
    EXPECT_EQ(descriptor->bytes, "BibleName = X\r\nCategories = |A|\r\n");
}

}  // namespace
}  // namespace vmu::test
