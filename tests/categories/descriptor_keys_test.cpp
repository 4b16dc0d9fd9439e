/*
 * Checks how a `Key = value` line is cut apart, how a key line is replaced or added in a
 * descriptor's text, and how SetDescriptorKey carries such a change through to disk. SplitKeyValue
 * and SetKeyInText are run over tables of strings, with no window or files. SetDescriptorKey needs
 * a started TestWindow, because an empty path argument means the descriptor of the module selected
 * there. Those tests plant files first, then start the window, choose a contour and select an
 * entry before the call, and compare the file tree afterwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "categories/descriptor_keys.h"
#include "library/key_lines.h"
#include "support/test_window.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

// ---- SplitKeyValue ----

struct SplitRow {
    const char* line;
    // When true, key and value both come back in upper case, Cyrillic letters included.
    bool upper;
    const char* key;
    const char* value;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const SplitRow& row, std::ostream* out)
{
    *out << row.line;
}

class SplitKeyValueRows : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitKeyValueRows, CutsTheLineAtTheEqualsSigns)
{
    const SplitRow& row = GetParam();
    const KeyValue kv = SplitKeyValue(row.line, row.upper);
    EXPECT_EQ(kv.Key, row.key) << '"' << row.line << '"';
    EXPECT_EQ(kv.Value, row.value) << '"' << row.line << '"';
}

// The first equals sign ends the key and the second one ends the value, so "a = b = c" gives "a"
// and "b", and "k == v" gives an empty value because nothing stands between the signs. Blanks are
// trimmed at both ends but kept inside, as in "a b". A line without an equals sign gives two empty
// strings, the same result as "=" alone, so a caller can't tell the two apart.
const SplitRow kSplitRows[] = {
    {"no equals sign", false, "", ""},
    {"no equals sign", true, "", ""},
    {"", false, "", ""},
    {"=x", false, "", "x"},
    {"k=", false, "k", ""},
    {"=", false, "", ""},
    {"a = b = c", false, "a", "b"},
    {"BibleName = Test", true, "BIBLENAME", "TEST"},
    {"BibleName = Test", false, "BibleName", "Test"},
    {"   key   =   a b   ", false, "key", "a b"},
    {"\tkey\t=\tv\t", false, "\tkey\t", "\tv\t"},  // tabs are not blanks
    {"Ключ = значение ёж", true, "КЛЮЧ", "ЗНАЧЕНИЕ ЁЖ"},
    {"// Language = Русский", true, "// LANGUAGE", "РУССКИЙ"},
    {"k == v", false, "k", ""},
};

INSTANTIATE_TEST_SUITE_P(Lines, SplitKeyValueRows, ::testing::ValuesIn(kSplitRows));

// ---- SetKeyInText ----

struct KeyRow {
    const char* name;
    const char* text;
    const char* key;
    const char* value;
    // When true, a new key goes after the first Apocrypha line below the first line, or after the
    // first line if there is none. When false, it goes after the second line, whatever that line
    // holds.
    bool apocryphaRule;  // an empty path (the selected module's descriptor)
    const char* result;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << row.name;
}

class SetKeyRows : public ::testing::TestWithParam<KeyRow> {};

// The whole resulting text is compared, so a change to a neighbouring line or to a line break
// fails the row too.
TEST_P(SetKeyRows, ChangesOnlyTheKeyLine)
{
    const KeyRow& row = GetParam();
    EXPECT_EQ(SetKeyInText(row.text, row.key, row.value, row.apocryphaRule), row.result);
}

// A key is looked for as a case-sensitive prefix at the very start of a line, and the first match
// is replaced as a whole: with key "Categories", the line "CategoriesX = 1" becomes "Categories =
// |a|". An added key gets an empty line in front of it, except in an empty text, where it stands
// alone. An empty value turns a present key line into an empty line, so the number of lines stays
// the same, and does nothing when the key is absent.
const KeyRow kKeyRows[] = {
    {"NewKeyGoesAfterTheApocryphaLine",
     "BibleName = X\r\nBible = N\r\nOldTestament = N\r\nNewTestament = N\r\nBookQty = "
     "1\r\nApocrypha = N\r\n"
     "PathName = a.htm\r\n",
     "Categories", "|a|", true,
     "BibleName = X\r\nBible = N\r\nOldTestament = N\r\nNewTestament = N\r\nBookQty = "
     "1\r\nApocrypha = N\r\n"
     "\r\nCategories = |a|\r\nPathName = a.htm\r\n"},
    {"WithoutApocryphaAfterTheFirstLine", "A\r\nB\r\nC", "Categories", "|a|", true,
     "A\r\n\r\nCategories = |a|\r\nB\r\nC"},
    {"ApocryphaOnTheFirstLineOnlyIsTheFirstLine", "Apocrypha = Y\r\nB\r\nC", "K", "v", true,
     "Apocrypha = Y\r\n\r\nK = v\r\nB\r\nC"},
    {"ApocryphaAfterTheFirstLineWins", "Apocrypha = Y\r\nB\r\nApocrypha = N\r\nD", "K", "v", true,
     "Apocrypha = Y\r\nB\r\nApocrypha = N\r\n\r\nK = v\r\nD"},
    {"TheFirstApocryphaLineCounts", "A\r\nApocrypha = 1\r\nC\r\nApocrypha = 2\r\nE", "K", "v", true,
     "A\r\nApocrypha = 1\r\n\r\nK = v\r\nC\r\nApocrypha = 2\r\nE"},
    {"ApocryphaInOtherCaseIsNotTheFlagLine", "A\r\nAPOCRYPHA = N\r\nC", "K", "v", true,
     "A\r\n\r\nK = v\r\nAPOCRYPHA = N\r\nC"},
    {"PresentKeyIsReplacedInPlace",
     "A\r\nApocrypha = N\r\nCategories = |x|\r\nCategories = |y|\r\nE", "Categories", "|a|b|", true,
     "A\r\nApocrypha = N\r\nCategories = |a|b|\r\nCategories = |y|\r\nE"},
    {"KeyWorksAsAPrefix", "A\r\nCategoriesX = 1\r\nC", "Categories", "|a|", true,
     "A\r\nCategories = |a|\r\nC"},
    {"KeyBeforeTheApocryphaLineIsReplacedThere", "A\r\nCategories = |x|\r\nApocrypha = N",
     "Categories", "|a|", true, "A\r\nCategories = |a|\r\nApocrypha = N"},
    {"ClearingLeavesAnEmptyLine", "A\r\nCategories = |x|\r\nC", "Categories", "", true,
     "A\r\n\r\nC"},
    {"ClearingAnAbsentKeyChangesNothing", "A\r\nApocrypha = N\r\nC\r\n", "Categories", "", true,
     "A\r\nApocrypha = N\r\nC\r\n"},
    {"OtherLetterCaseIsNotTheKeyLine", "A\r\ncategories = |a|\r\nC", "Categories", "|b|", true,
     "A\r\n\r\nCategories = |b|\r\ncategories = |a|\r\nC"},
    {"IndentedIsNotTheKeyLine", "A\r\n Categories = |a|\r\nC", "Categories", "|b|", true,
     "A\r\n\r\nCategories = |b|\r\n Categories = |a|\r\nC"},
    {"LanguageKey", "A\r\nApocrypha = N\r\n// Language = old\r\n", "// Language", "Русский", true,
     "A\r\nApocrypha = N\r\n// Language = Русский\r\n"},
    {"ExplicitPathGoesAfterTheSecondLine", "[Settings]\r\nApocrypha = x\r\nC\r\nD", "LastAddress",
     "go", false, "[Settings]\r\nApocrypha = x\r\n\r\nLastAddress = go\r\nC\r\nD"},
    {"ExplicitPathIgnoresApocrypha", "A\r\nB\r\nC\r\nApocrypha = N\r\nE", "LastAddress", "go",
     false, "A\r\nB\r\n\r\nLastAddress = go\r\nC\r\nApocrypha = N\r\nE"},
    {"ExplicitPathReplacesTheFirstLine", "LastAddress = old\r\nB", "LastAddress", "new", false,
     "LastAddress = new\r\nB"},
    {"ExplicitPathSingleLineGetsTheKeyAtTheEnd", "A", "LastAddress", "go", false,
     "A\r\n\r\nLastAddress = go"},
    {"EmptyTextGetsTheKeyLineAlone", "", "Categories", "|a|", true, "Categories = |a|"},
    {"EmptyTextExplicitPath", "", "LastAddress", "go", false, "LastAddress = go"},
    {"EmptyTextClearedStaysEmpty", "", "Categories", "", true, ""},
    {"FinalLineBreakStays", "A\r\nB\r\n", "K", "v", true, "A\r\n\r\nK = v\r\nB\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Texts, SetKeyRows, ::testing::ValuesIn(kKeyRows),
                         [](const ::testing::TestParamInfo<KeyRow>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// ---- SetDescriptorKey on disk ----

TEST(SetDescriptorKey, WritesTheSelectedReserveModulesInactiveDescriptor)
{
    TestWindow t;
    // The last argument puts the module in reserve: its descriptor is then named `velmora`,
    // without the `.ini` of an installed one.
    t.module("Book", TestWindow::descriptor("Книга", false, 3), false);
    frmMain& w = t.start();
    t.input().chooseContour(2);
    // List 1 holds the reserve modules. This selection is what the empty path below stands for.
    t.input().clickListEntry(1, 0);
    ASSERT_TRUE(SetDescriptorKey(w, "Categories", "|Толкования|", ""));
    EXPECT_EQ(t.tree.readText("Book/velmora"),
              "BibleName = Книга\r\nBible = N\r\nOldTestament = N\r\nNewTestament = N\r\nApocrypha "
              "= N\r\n"
              "\r\nCategories = |Толкования|\r\nBookQty = 3\r\n");
    // Writing the key must not install the module, which a file with the `.ini` name would do.
    EXPECT_FALSE(t.tree.exists("Book/velmora.ini"));
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

TEST(SetDescriptorKey, WithoutASelectedItemChangesNothing)
{
    TestWindow t;
    t.module("Book", TestWindow::descriptor("Книга", false, 3));
    t.tree.text("velmora.ini",
                "host settings\r\n");  // what the path would name without a selection
    frmMain& w = t.start();
    t.input().chooseContour(2);
    // Set straight on the list, -1 means that no entry is selected. A path built without a module
    // folder would then name the `velmora.ini` planted in the root.
    w.List1[0].selected = -1;
    const auto before = t.tree.snapshot();
    EXPECT_FALSE(SetDescriptorKey(w, "Categories", "|a|", ""));
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(SetDescriptorKey, ADescriptorThatVanishedSinceTheListingIsNotCreatedAgain)
{
    TestWindow t;
    t.module("Book", TestWindow::descriptor("Книга", false, 3));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().clickListEntry(0, 0);
    // Removed after the selection, so the window still lists the module while its file is gone.
    // With an empty path that is a failure, unlike a missing file under an explicit path, which is
    // created.
    std::remove(t.tree.path("Book/velmora.ini").c_str());
    EXPECT_FALSE(SetDescriptorKey(w, "Categories", "|a|", ""));
    EXPECT_FALSE(t.tree.exists("Book/velmora.ini"));
    EXPECT_FALSE(t.tree.exists("Book/velmora"));
}

TEST(SetDescriptorKey, UnderTheHelpTextChangesNothing)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().press(keys::F1);
    // An entry is marked as selected, so the refusal comes from the help text being shown and not
    // from a missing selection.
    w.List1[0].selected = 0;
    const auto before = t.tree.snapshot();
    EXPECT_FALSE(SetDescriptorKey(w, "// Language", "x", ""));
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(SetDescriptorKey, AnExplicitPathNamesTheFileAndAMissingOneIsCreated)
{
    TestWindow t;
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nName = reader\r\nOther = 1\r\n");
    frmMain& w = t.start();
    ASSERT_TRUE(
        SetDescriptorKey(w, "LastAddress", "RST 1:1", t.tree.path("users/reader/velmora.ini")));
    // An explicit path uses the second-line rule: the key lands after "Name = reader", with an
    // empty line before it.
    EXPECT_EQ(t.tree.readText("users/reader/velmora.ini"),
              "[Main]\r\nName = reader\r\n\r\nLastAddress = RST 1:1\r\nOther = 1\r\n");
    // The folder exists and the file doesn't. The new file then holds the key line alone, without
    // a final line break.
    t.tree.dir("users/other");
    ASSERT_TRUE(SetDescriptorKey(w, "LastAddress", "x", t.tree.path("users/other/velmora.ini")));
    EXPECT_EQ(t.tree.readText("users/other/velmora.ini"), "LastAddress = x");
}

TEST(SetDescriptorKey, StoresTheFileEvenWhenNothingChanged)
{
    TestWindow t;
    t.module("Book", TestWindow::descriptor("Книга", false, 3));
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().clickListEntry(0, 0);
    const std::string before = t.tree.read("Book/velmora.ini");
    // Counted after the start and the selection, so that writes made by those steps don't enter
    // the difference.
    const int writes = t.fs.count(FaultyFileSystem::Op::Write);
    // Clearing an absent key leaves the text as it was, yet the call succeeds and still writes the
    // file once.
    EXPECT_TRUE(SetDescriptorKey(w, "Categories", "", ""));
    EXPECT_EQ(t.fs.count(FaultyFileSystem::Op::Write) - writes, 1);
    EXPECT_EQ(t.tree.read("Book/velmora.ini"), before);
}

TEST(SetDescriptorKey, AFailedWriteLeavesTheOldFileWhole)
{
    // A store can fail while writing, flushing or renaming. Each case gets its own window and
    // tree, so an earlier failure can't influence the next one.
    for (FaultyFileSystem::Op op :
         {FaultyFileSystem::Op::Write, FaultyFileSystem::Op::Flush, FaultyFileSystem::Op::Rename}) {
        TestWindow t;
        t.module("Book", TestWindow::descriptor("Книга", false, 3));
        frmMain& w = t.start();
        t.input().chooseContour(2);
        t.input().clickListEntry(0, 0);
        const auto before = t.tree.snapshot();
        // Armed after the window has started and the module is selected, so that those steps run
        // undisturbed.
        t.fs.failNth(op, 1);
        EXPECT_FALSE(SetDescriptorKey(w, "Categories", "|a|", ""));
        EXPECT_EQ(t.tree.snapshot(), before);
        // A failed store also has to clear away its temporary file.
        EXPECT_TRUE(t.tree.temporaryFiles().empty());
    }
}

}  // namespace
}  // namespace vmu::test
