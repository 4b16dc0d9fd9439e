/*
 * Checks reading a module's descriptor and the repair made on the way: an obsolete Cathegories
 * line is rewritten, stored back to the same file and returned. The fixture reads through a file
 * system that counts operations and can be told to fail, so the tests can tell a read that wrote
 * from one that did not. The repaired text is returned even when it cannot be stored, and then the
 * disk must stay exactly as it was, with no temporary file left.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/descriptor_reader.h"
#include "library/text_files.h"
#include "support/faulty_file_system.h"
#include "support/locked_file.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;

class DescriptorReader : public ::testing::Test {
protected:
    TempTree tree;
    FaultyFileSystem fs;
    // Built from fs, so it must be declared after it; members are initialised in the order of
    // their declaration.
    TextFiles files{fs};
};

TEST_F(DescriptorReader, ReadsTheInstalledOrTheReserveDescriptorByKind)
{
    tree.text("Mod/velmora.ini", "BibleName = Installed\r\n");
    tree.text("Mod/velmora", "BibleName = Reserve\r\n");
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 0), "BibleName = Installed\r\n");
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 1), "BibleName = Reserve\r\n");
    // Kinds other than 0 and 1 give an empty text, and so does a missing descriptor, so a caller
    // cannot tell these cases apart by the result.
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 2), "");
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), -1), "");
    EXPECT_EQ(ReadDescriptor(files, tree.path("Missing"), 0), "");
}

TEST_F(DescriptorReader, RewritesAnObsoleteLineOnDiskAndASecondReadWritesNothing)
{
    tree.text("Mod/velmora.ini",
              "BibleName = Толкования\r\nCathegories = :Толкования:Словари|\r\nBookQty = 1\r\n");
    const std::string fixed =
        "BibleName = Толкования\r\nCategories = |Толкования|Словари|\r\nBookQty = 1\r\n";
    // Within the obsolete line the colons turn into bars, so ":Толкования:Словари|" becomes
    // "|Толкования|Словари|".
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 0), fixed);
    EXPECT_EQ(tree.readText("Mod/velmora.ini"), fixed);
    EXPECT_TRUE(tree.temporaryFiles().empty());

    // The count keeps running from the first read, which did write, so the second is held against
    // this value and not against zero.
    const int writes = fs.count(Op::Write);
    const auto before = tree.snapshot();
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 0), fixed);
    EXPECT_EQ(fs.count(Op::Write), writes);
    EXPECT_EQ(tree.snapshot(), before);
}

TEST_F(DescriptorReader, RepairsTheReserveDescriptorToo)
{
    tree.text("Mod/velmora", "BibleName = X\r\nCathegories = :a|");
    // The text has no final line break and must not gain one from the repair.
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 1), "BibleName = X\r\nCategories = |a|");
    EXPECT_EQ(tree.readText("Mod/velmora"), "BibleName = X\r\nCategories = |a|");
    EXPECT_FALSE(tree.exists("Mod/velmora.ini"));
}

struct FixRow {
    const char* name;
    std::string text;
    std::string result;
    // Whether the repair should reach the disk; if not, the file must keep its own text.
    bool written;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const FixRow& row, std::ostream* out)
{
    *out << row.name;
}

// Takes the parameter through WithParamInterface because DescriptorReader is already a Test;
// TestWithParam would bring in a second Test base.
class FixCategoriesKeyRows : public DescriptorReader,
                             public ::testing::WithParamInterface<FixRow> {};

TEST_P(FixCategoriesKeyRows, RewritesTheFirstObsoleteLineAndStoresItOnlyThen)
{
    const FixRow& row = GetParam();
    // The file differs from the text handed over, so a store is visible even where the text comes
    // back unchanged.
    tree.file("velmora.ini", "on disk");
    EXPECT_EQ(FixCategoriesKey(files, row.text, tree.path("velmora.ini")), row.result);
    EXPECT_EQ(tree.readText("velmora.ini"), row.written ? row.result : "on disk");
    EXPECT_EQ(fs.count(Op::Write), row.written ? 1 : 0);
}

// The trigger and the line rewritten are found in different ways. The trigger is "Cathegories" in
// that exact case right after a CR LF; the line then rewritten is the first one beginning with the
// key in either case. That is why an upper-case line ahead of the trigger is changed and the
// trigger itself stays. Only the first four letters are replaced, by "Cat", so "CATHEGORIES"
// becomes "CatEGORIES".
INSTANTIATE_TEST_SUITE_P(
    Rows, FixCategoriesKeyRows,
    ::testing::Values(
        FixRow{"TwoLines", "Name = X\r\nCathegories = :a|b|", "Name = X\r\nCategories = |a|b|",
               true},
        FixRow{"NoObsoleteLine", "Name = X\r\nCategories = |a|", "Name = X\r\nCategories = |a|",
               false},
        FixRow{"ObsoleteFirstLineDoesNotTrigger", "Cathegories = :a|\r\nName = X",
               "Cathegories = :a|\r\nName = X", false},
        FixRow{"LowerCaseDoesNotTrigger", "Name = X\r\ncathegories = :a|",
               "Name = X\r\ncathegories = :a|", false},
        FixRow{"UpperCaseLineBeforeIsTheOneRewritten",
               "Name = X\r\nCATHEGORIES=:x|\r\nCathegories = :y|",
               "Name = X\r\nCatEGORIES=|x|\r\nCathegories = :y|", true},
        FixRow{"FirstLineTakenOnceTriggered", "cathegories = :z|\r\nCathegories = :y|",
               "Categories = |z|\r\nCathegories = :y|", true},
        FixRow{"OnlyThatLineLosesItsColons", "Name = a:b\r\nCathegories = :a:b|\r\nPathName = c:d",
               "Name = a:b\r\nCategories = |a|b|\r\nPathName = c:d", true},
        FixRow{"FinalCrLfKept", "Name = X\r\nCathegories = :a|\r\n",
               "Name = X\r\nCategories = |a|\r\n", true},
        FixRow{"TriggerInsideALineWithoutALineOfItsOwn", "Name = X\r\nCathegoriesList\r\n",
               "Name = X\r\nCategoriesList\r\n", true}),
    [](const ::testing::TestParamInfo<FixRow>& info) { return std::string(info.param.name); });

TEST_F(DescriptorReader, ARepairThatCannotBeStoredStillGivesTheRepairedTextAndChangesNothing)
{
    tree.text("Mod/velmora.ini", "Name = X\r\nCathegories = :a|");
    const auto before = tree.snapshot();
    // Making the rename fail is enough to keep the old bytes in place, since the new text reaches
    // the descriptor's name only through it.
    fs.failPathsContaining(Op::Rename, "velmora.ini");
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 0), "Name = X\r\nCategories = |a|");
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

TEST_F(DescriptorReader, ARepairOfAnImmutableDescriptorChangesNothingOnDisk)
{
    tree.text("Mod/velmora.ini", "Name = X\r\nCathegories = :a|");
    const auto before = tree.snapshot();
    // A local, so it is destroyed before the fixture's tree; a file that is still immutable cannot
    // be deleted.
    const ImmutableOnDisk lock(tree.path("Mod/velmora.ini"));
    if (!lock.held()) {
        // Setting the flag needs special rights and a file system that supports it, so without
        // them the test is skipped rather than failed.
        GTEST_SKIP() << "this file system or user cannot make a file immutable (chattr +i)";
    }
    EXPECT_EQ(ReadDescriptor(files, tree.path("Mod"), 0), "Name = X\r\nCategories = |a|");
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

}  // namespace
}  // namespace vmu::test
