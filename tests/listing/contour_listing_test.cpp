/*
 * Checks how modules are sorted into contours, the entries of Combo1 that pick out groups of
 * modules, and how the two list boxes and their count titles are filled. The table rows put single
 * descriptor texts to MatchesContour, while the Listing fixture lays out a folder tree on disk,
 * opens a window on it and then lists contours. A listing needs the window to be started, and the
 * files are laid out before that. Further down, damaged, locked, huge or vanishing descriptors are
 * listed, with snapshots of the tree showing what changed on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "events/open_window.h"
#include "library/descriptor_reader.h"
#include "listing/contour_listing.h"
#include "listing/library_paths.h"
#include "platform/forwarding_file_system.h"
#include "platform/path_join.h"
#include "support/locked_file.h"
#include "support/test_window.h"
#include "window/contours.h"

#ifdef __linux__
#include <sys/stat.h>
#endif

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
using Names = std::vector<std::string>;

// ---- MatchesContour ----

struct MatchRow {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    const char* categories;  // the text of categories.lst
    int contour;             // negative: counted from the end of Combo1 (-2 the commentaries)
    std::string descriptor;
    bool matches;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const MatchRow& row, std::ostream* out)
{
    *out << row.name;
}

class MatchesContourRows : public ::testing::TestWithParam<MatchRow> {};

TEST_P(MatchesContourRows, DecidesMembership)
{
    const MatchRow& row = GetParam();
    TestWindow t;
    // Written before the start, when the combo box takes its category entries from it.
    t.tree.text("categories.lst", row.categories);
    frmMain& w = t.start();
    // The number of categories shifts the entries behind them, so those are easier to count from
    // the end. With A and B in the list the combo box has 8 entries, and -2 gives contour 6.
    const int contour = row.contour < 0 ? w.Combo1.count() + row.contour : row.contour;
    EXPECT_EQ(MatchesContour(w, contour, row.descriptor), row.matches) << w.Combo1.entries[contour];
}

// Two categories take contours 3 and 4 and push the modules outside categories to 5. With a single
// category those are at 4.
const char* const kAB = "A\r\nB\r\n";
// The BibleName line in front matters: the Bible line counts only with a CR LF on both sides, and
// a first line has none before it.
const std::string kOther = "BibleName = X\r\nBible = N\r\n";

// Two ways of comparing meet here. For the Bible line, blanks are dropped and letter case is
// ignored, so " BIBLE  =  N " reads as BIBLE=N, while a tab or a bare LF stays and breaks the
// match. For a category, the text must hold the trimmed name between bars, letter for letter: the
// list line "A " finds |A| but not |A |. The outside contour needs Bible = N and no category key,
// and a key with an empty value still counts as one.
INSTANTIATE_TEST_SUITE_P(
    Rows, MatchesContourRows,
    ::testing::Values(
        MatchRow{"BibleLowerCaseY", "", 1, "BibleName = X\r\nBible = y\r\nBookQty = 1\r\n", true},
        MatchRow{"BibleIsNoOtherBook", "", 2, "BibleName = X\r\nBible = Y\r\n", false},
        MatchRow{"OtherBook", "", 2, "BibleName = X\r\n BIBLE  =  N \r\n", true},
        MatchRow{"OtherBookIsNoBible", "", 1, kOther, false},
        MatchRow{"BlanksInsideTheKeyAreRemoved", "", 1, "X\r\nB i b l e = Y\r\n", true},
        MatchRow{"BibleLineFirstIsNoBible", "", 1, "Bible = Y\r\nBibleName = X\r\n", false},
        MatchRow{"BibleLineFirstIsNoOtherBook", "", 2, "Bible = N\r\nBibleName = X\r\n", false},
        MatchRow{"BibleLineLastWithoutCrLf", "", 1, "BibleName = X\r\nBible = Y", false},
        MatchRow{"OtherBookLineLastWithoutCrLf", "", 2, "BibleName = X\r\nBible = N", false},
        MatchRow{"TabBreaksTheMatch", "", 1, "BibleName = X\r\nBible =\tY\r\n", false},
        MatchRow{"LfOnlyBreaksTheMatch", "", 1, "BibleName = X\nBible = Y\n", false},
        MatchRow{"NoBibleLine", "", 2, "BibleName = X\r\nBookQty = 1\r\n", false},
        MatchRow{"CommentariesTakeAnything", "", -2, "no key at all", true},
        MatchRow{"CommentariesTakeEmptyText", kAB, -2, "", true},
        MatchRow{"CategoryA", kAB, 3, kOther + "Categories = |A|\r\n", true},
        MatchRow{"CategoryAIsAnOtherBook", kAB, 2, kOther + "Categories = |A|\r\n", true},
        MatchRow{"CategoryAIsNotOutside", kAB, 5, kOther + "Categories = |A|\r\n", false},
        MatchRow{"CategoryANotB", kAB, 4, kOther + "Categories = |A|\r\n", false},
        MatchRow{"CategoryInTheMiddle", kAB, 4, kOther + "Categories = |A|B|\r\n", true},
        MatchRow{"LetterCaseCounts", kAB, 3, kOther + "Categories = |a|\r\n", false},
        MatchRow{"BlanksAroundTheNameCount", kAB, 3, kOther + "Categories = | A |\r\n", false},
        MatchRow{"AnywhereInTheText", kAB, 3, "FullName = |A|\r\n", true},
        MatchRow{"ABibleNamingTheCategory", kAB, 3,
                 "BibleName = X\r\nBible = Y\r\nCategories = |A|\r\n", true},
        MatchRow{"TrailingBlankInTheListIsNotCompared", "A \r\n", 3,
                 kOther + "Categories = |A |\r\n", false},
        MatchRow{"TrailingBlankInTheListMatchesTheBareName", "A \r\n", 3,
                 kOther + "Categories = |A|\r\n", true},
        MatchRow{"LeadingBlanksInTheList", "  C\r\n", 3, kOther + "Categories = |C|\r\n", true},
        MatchRow{"CyrillicCategoryWithASpace", "Толкования Отцов\r\n", 3,
                 kOther + "Categories = |Толкования Отцов|\r\n", true},
        MatchRow{"OutsideWithoutCategoryLine", kAB, 5, kOther + "BookQty = 1\r\n", true},
        MatchRow{"OutsideWithAnEmptiedCategoryLine", kAB, 5, kOther + "\r\nBookQty = 1\r\n", true},
        MatchRow{"OutsideWithAnEmptyCategoryValue", kAB, 5, kOther + "Categories = \r\n", false},
        MatchRow{"OutsideWithAnObsoleteLine", kAB, 5, kOther + "Cathegories = :A|\r\n", false},
        MatchRow{"OutsideWithALowerCaseKey", kAB, 5, kOther + "categories=|x|\r\n", false},
        MatchRow{"OutsideIsNoBible", kAB, 5, "BibleName = X\r\nBible = Y\r\n", false},
        MatchRow{"OutsideWithOneCategory", "A\r\n", 4, kOther, true},
        MatchRow{"OutsideNeedsTheBibleLineInside", kAB, 5, "Bible = N\r\nBibleName = X\r\n", false},
        MatchRow{"WithoutCategoriesContourTwoIsTheOtherBooks", "", 2, kOther, true}),
    [](const ::testing::TestParamInfo<MatchRow>& info) { return std::string(info.param.name); });

// ---- ListModules and ListDictionaries ----

// A started window on a tree that the test builds first.
class Listing : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so no tree, window or injected failure carries
    // over to the next.
    TestWindow t;
    frmMain& start() { return t.start(); }
    // Goes through t.window(), so start() has to have run first.
    void list(int contour) { ListModules(t.window(), contour); }
};

// The first descriptor with text in it settles the module. Here the installed one is no Bible, so
// Both is missing from the Bibles although its reserve descriptor would match.
TEST_F(Listing, ANonEmptyInstalledDescriptorWinsOverTheReserveOne)
{
    t.module("Both", TestWindow::descriptor("Other", false));
    // A last argument of false writes the reserve descriptor, velmora, and not the installed
    // velmora.ini.
    t.module("Both", TestWindow::descriptor("Bible", true), false);
    frmMain& w = start();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.entries(1), Names{}) << "the reserve descriptor is not looked at";
    list(contours::OtherBooks);
    EXPECT_EQ(t.entries(0), Names{"Both"});
    EXPECT_EQ(t.entries(1), Names{});
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 0");
}

TEST_F(Listing, AnEmptyInstalledDescriptorLeavesTheModuleToItsReserveOne)
{
    // An empty file, unlike one that fails to match, hands the module on to its reserve
    // descriptor, and the entry then goes to the second list.
    t.tree.file("Mod/velmora.ini", "");
    t.module("Mod", TestWindow::descriptor("Bible", true), false);
    start();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.entries(1), Names{"Mod"});
}

// The tree is full of near misses: nested and empty folders, folders named like the descriptor and
// a plain file in the root. RST is the one real module, which shows that the listing ran at all.
TEST_F(Listing, FoldersWithoutADescriptorAreNotListed)
{
    t.dictionary("a.idx", "A", 1);
    t.tree.dir("users/reader");
    t.tree.dir("Empty");
    t.tree.dir("velmora.ini");  // a module folder of that name, holding nothing
    t.tree.dir("FolderDescriptor/velmora.ini");
    t.tree.file("Stray.ini", "Bible = Y");
    t.module("RST", TestWindow::descriptor("Синодальный", true));
    frmMain& w = start();
    // Taken after the start, so that the comparison covers just the two listings.
    const auto before = t.tree.snapshot();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"RST"});
    EXPECT_EQ(t.entries(1), Names{});
    list(contours::Commentaries(w.Combo1));
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST_F(Listing, AFolderNamedLikeTheInstalledDescriptorLeavesTheReserveOneToBeRead)
{
    // A directory of that name exists but has no text, so checking for existence alone would lose
    // the module from both lists.
    t.tree.dir("Mod/velmora.ini");
    t.module("Mod", TestWindow::descriptor("Bible", true), false);
    start();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.entries(1), Names{"Mod"});
}

// Ё comes before А in Unicode, so an order by code would put Ёлка ahead of Арфа, while here it
// follows ежи. The name мой precedes Мой модуль because it is the shorter of two names that agree
// up to its end.
TEST_F(Listing, NamesWithSpacesAndCyrillicLettersSortWithoutRegardToLetterCase)
{
    for (const char* name :
         {"яблоко", "Мой модуль", "abc", "Ёлка", "ежи", "ZED", "Арфа", "мой", "Bee"}) {
        t.module(name, TestWindow::descriptor(name, true));
    }
    start();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0),
              (Names{"abc", "Bee", "ZED", "Арфа", "ежи", "Ёлка", "мой", "Мой модуль", "яблоко"}));
}

// Ignoring letter case belongs to the sorting alone. The entry has to stay the folder's own name,
// since RST is a different folder on a case-sensitive file system.
TEST_F(Listing, EntriesKeepTheLetterCaseOfTheFolderName)
{
    t.module("rSt", TestWindow::descriptor("X", true));
    start();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"rSt"});
}

// One module can stand in several contours: InAandB shows up under 2, 3 and 4. The category
// contours do not look at the Bible line, which is how the module Bible gets into B. Lower names
// |a|, which is not A, yet having a category line keeps it out of contour 5, where Emptied is left
// alone.
TEST_F(Listing, CategoryContoursAndOutsideCategories)
{
    t.tree.text("categories.lst", "A\r\nB\r\n");
    t.module("InA", TestWindow::descriptor("a", false, 1, "Categories = |A|\r\n"));
    t.module("InAandB", TestWindow::descriptor("ab", false, 1, "Categories = |A|B|\r\n"), false);
    t.module("Lower", TestWindow::descriptor("l", false, 1, "Categories = |a|\r\n"));
    t.module("Emptied", TestWindow::descriptor("e", false, 1, "\r\n"));
    t.module("Bible", TestWindow::descriptor("b", true, 1, "Categories = |B|\r\n"));
    frmMain& w = start();
    // Pins the numbering used below: 3 is A, 4 is B and 5 the modules outside categories. ASSERT
    // ends the test here, as the later checks mean nothing with other numbers.
    ASSERT_EQ(w.Combo1.count(), 8);
    list(2);
    EXPECT_EQ(t.entries(0), (Names{"Emptied", "InA", "Lower"}));
    EXPECT_EQ(t.entries(1), (Names{"InAandB"}));
    list(3);
    EXPECT_EQ(t.entries(0), (Names{"InA"}));
    EXPECT_EQ(t.entries(1), (Names{"InAandB"}));
    list(4);
    EXPECT_EQ(t.entries(0), (Names{"Bible"}));
    EXPECT_EQ(t.entries(1), (Names{"InAandB"}));
    list(5);
    EXPECT_EQ(t.entries(0), (Names{"Emptied"}));
    EXPECT_EQ(t.entries(1), Names{});
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 0");
}

// Descriptors below Commentaries need no keys, as "whatever" and "x" show, and their modules do
// not turn up among the Bibles.
TEST_F(Listing, TheCommentariesContourListsEveryFolderBelowCommentariesThatHoldsADescriptor)
{
    t.module("Commentaries/Notes", "whatever\r\n");
    t.module("Commentaries/Старые", "x", false);
    t.tree.dir("Commentaries/Nothing");
    t.module("RST", TestWindow::descriptor("Синодальный", true));
    frmMain& w = start();
    list(contours::Commentaries(w.Combo1));
    EXPECT_EQ(t.entries(0), Names{"Notes"});
    EXPECT_EQ(t.entries(1), Names{"Старые"});
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"RST"});
}

TEST_F(Listing, MissingFoldersGiveEmptyLists)
{
    frmMain& w = start();
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.entries(1), Names{});
    list(contours::Commentaries(w.Combo1));
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 0");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 0");
}

TEST_F(Listing, AFolderThatCannotBeListedGivesEmptyLists)
{
    t.module("RST", TestWindow::descriptor("Синодальный", true));
    start();
    // Set after the start so that opening the window is not affected. From here on, listing a path
    // that contains the root fails, and that has to come out as no entries.
    t.fs.failPathsContaining(Op::List, t.tree.root());
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{});
}

TEST_F(Listing, ListingRewritesObsoleteCategoryLinesAndNothingElse)
{
    t.module("Old", "BibleName = Old\r\nBible = N\r\nCathegories = :A|\r\n");
    t.module("New", TestWindow::descriptor("New", false, 1, "Categories = |A|\r\n"));
    t.tree.text("categories.lst", "A\r\n");
    start();
    // The start has not listed Old, so its obsolete line is still there and the expected state is
    // this one with a single file changed.
    auto expected = t.tree.snapshot();
    expected["Old/velmora.ini"] = "BibleName = Old\r\nBible = N\r\nCategories = |A|\r\n";
    list(3);
    // Old appears in the same pass that repairs it, so the matching uses the repaired text; the
    // stored :A| does not contain |A|.
    EXPECT_EQ(t.entries(0), (Names{"New", "Old"}));
    EXPECT_EQ(t.tree.snapshot(), expected);
}

// The extension is compared without regard to letter case, and a folder called folder.idx is no
// dictionary.
TEST_F(Listing, DictionariesAreTheIdxFilesOfBothFolders)
{
    t.dictionary("b.idx", "B", 1);
    t.dictionary("A.IDX", "A", 1);
    t.tree.file("Dictionaries/b.htm", "<html>");
    t.tree.file("Dictionaries/notes.txt", "x");
    t.tree.dir("Dictionaries/folder.idx");
    t.dictionary("Словарь Даля.idx", "Даль", 2, false);
    frmMain& w = start();
    // Read before any listing is asked for: the start has already filled the lists with the
    // dictionaries. The explicit call below must replace these entries and not add to them.
    EXPECT_EQ(t.entries(0), (Names{"A.IDX", "b.idx"}));
    EXPECT_EQ(t.entries(1), (Names{"Словарь Даля.idx"}));
    ListDictionaries(w);
    EXPECT_EQ(t.entries(0), (Names{"A.IDX", "b.idx"}));
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 2");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 1");
}

TEST_F(Listing, ShowCountsWritesBothTitles)
{
    frmMain& w = start();
    // Filled by hand, so the titles can only come from counting what the boxes hold.
    w.List1[0].assign({"a", "b", "c"});
    w.List1[1].assign({});
    ShowCounts(w);
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 3");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 0");
}

// In an obsolete line colons stand where bars belong. The repair turns :Толкования:Ёлка и ёж| into
// |Толкования|Ёлка и ёж|, so Старый is listed under both categories. Строчные stays out because
// letter case counts for Cyrillic names too.
TEST_F(Listing, CyrillicCategoriesAreListedFromTheStoredBytes)
{
    t.tree.text("categories.lst", "Толкования\r\nЁлка и ёж\r\n");
    t.module("Толк", TestWindow::descriptor("Т", false, 1, "Categories = |Толкования|\r\n"));
    t.module("Ёж", TestWindow::descriptor("Ё", false, 1, "Categories = |Ёлка и ёж|\r\n"), false);
    t.module("Старый", "BibleName = С\r\nBible = N\r\nCathegories = :Толкования:Ёлка и ёж|\r\n");
    t.module("Строчные", TestWindow::descriptor("с", false, 1, "Categories = |толкования|\r\n"));
    start();
    list(3);
    EXPECT_EQ(t.entries(0), (Names{"Старый", "Толк"}));
    EXPECT_EQ(t.tree.readText("Старый/velmora.ini"),
              "BibleName = С\r\nBible = N\r\nCategories = |Толкования|Ёлка и ёж|\r\n");
    list(4);
    EXPECT_EQ(t.entries(0), (Names{"Старый"}));
    EXPECT_EQ(t.entries(1), (Names{"Ёж"}));
}

TEST_F(Listing, ACategoryNameOutsideTheCodePageMatchesNoDescriptor)
{
    t.tree.text("categories.lst", "A\r\n");
    t.module("Mod", TestWindow::descriptor("M", false, 1, "Categories = |A|\r\n"));
    frmMain& w = start();
    // Set in the combo box after the start, so the name does not come by way of categories.lst.
    // The listing goes by the current entry: Mod still names A, which contour 3 no longer stands
    // for.
    w.Combo1.setEntry(3, "    Ελλάς");
    list(3);
    EXPECT_EQ(t.entries(0), Names{}) << "no text read from the code page holds the name";
}

// Listing works on the stored bytes; MatchesContour on the text. Both must decide alike.
TEST_F(Listing, EveryContourListsWhatMatchesContourSaysOfEachDescriptor)
{
    t.tree.text("categories.lst", "A\r\nТолкования\r\n  Ёж \r\n");
    // The line break is entered three times to be drawn more often, 3 times in 22 on average,
    // since few lines would be complete without it. Pieces are joined with nothing between them,
    // so broken keys and lines arise as well.
    const std::vector<std::string> pieces = {"\r\n",
                                             "\r\n",
                                             "\r\n",
                                             " ",
                                             "BibleName = X",
                                             "Bible = Y",
                                             "bible=y",
                                             "Bible = N",
                                             "BIBLE =n",
                                             "Categories = |A|",
                                             "Categories = |Толкования|Ёж|",
                                             "categories=",
                                             "|Ёж|",
                                             "|a|",
                                             "Cathegories = :A|",
                                             "Cathegories = :Толкования|",
                                             "CATHEGORIES=:Ёж|",
                                             "\t",
                                             "Ж",
                                             "\x98",
                                             "=",
                                             "|"};
    // A fixed seed and a plain remainder give the same sequence with any standard library; the
    // results of the standard distributions are left to each implementation.
    std::mt19937 random(3);
    for (int m = 0; m < 120; ++m) {
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % pieces.size()];
        }
        // Every fifth module goes below Commentaries, 24 of the 120, so that the commentaries
        // contour has something to list.
        const std::string folder = (m % 5 == 0 ? "Commentaries/m" : "m") + std::to_string(m);
        const int states =
            static_cast<int>(random() % 4);  // installed, reserve, both, empty installed
        if (states != 1) {
            t.module(folder, states == 3 ? "" : text, true);
        }
        if (states != 0) {
            // The added text keeps the reserve descriptor from being empty even when no piece was
            // drawn. It also closes the last line with CR LF, so a final Bible = Y can count here
            // but not in the installed copy.
            t.module(folder, text + "\r\nBookQty = 1", false);
        }
    }
    frmMain& w = start();
    std::size_t listed = 0;
    // Ends with the commentaries at count - 2; the first and the last entry of the combo box are
    // left out.
    for (int contour = 1; contour < w.Combo1.count() - 1; ++contour) {
        list(contour);
        listed += t.entries(0).size() + t.entries(1).size();
        const std::string folder = ContourFolder(w, contour, true);
        Names installed;
        Names reserve;
        // A second, plain version of the listing, built from ReadDescriptor and MatchesContour,
        // serves as the expected result. State 0 is the installed descriptor and 1 the reserve
        // one.
        for (const std::string& name : t.fs.listSubfolders(folder)) {
            const std::string module = JoinPath(folder, name);
            const std::string active = ReadDescriptor(w.files, module, 0);
            if (!active.empty()) {
                if (MatchesContour(w, contour, active)) {
                    installed.push_back(name);
                }
                // Text in the installed descriptor settles the module even when it does not match,
                // so the reserve one must not be consulted.
                continue;
            }
            const std::string inactive = ReadDescriptor(w.files, module, 1);
            if (!inactive.empty() && MatchesContour(w, contour, inactive)) {
                reserve.push_back(name);
            }
        }
        // The boxes bring the names into sorted order, so the order in which the file system
        // returns folders does not matter.
        SortedListBox expected[2];
        expected[0].assign(installed);
        expected[1].assign(reserve);
        EXPECT_EQ(t.entries(0), expected[0].entries()) << "contour " << contour;
        EXPECT_EQ(t.entries(1), expected[1].entries()) << "contour " << contour;
    }
    // Guards against a comparison that passes because both sides are nearly always empty.
    EXPECT_GT(listed, 60u) << "the descriptors should fall into many contours";
}

// ---- Bad input: listing survives and changes nothing on disk ----

std::string allBytes()
{
    // The result holds zero bytes, colons and bars, but no CR LF pair, because LF is 10 and comes
    // before CR, which is 13.
    std::string bytes;
    // The counter has to be an int: an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

TEST_F(Listing, ABinaryDescriptorIsReadAsItIsAndLeftUntouched)
{
    // Zero bytes would cut the text short wherever it is handled as a C string. The Bible line of
    // BinaryBible lies behind the first of them, so it is found only if the whole length is
    // searched.
    t.tree.file("Noise/velmora.ini", allBytes() + std::string(64, '\0') + allBytes());
    t.tree.file("BinaryBible/velmora.ini",
                allBytes() + "\r\nBible = Y\r\n" + std::string(8, '\0') + allBytes());
    // A hundred zero bytes are content, not an empty file, and the commentaries take any content.
    t.tree.file("Commentaries/Noise/velmora", std::string(100, '\0'));
    frmMain& w = start();
    const auto before = t.tree.snapshot();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"BinaryBible"});
    list(contours::OtherBooks);
    EXPECT_EQ(t.entries(0), Names{});
    list(contours::Commentaries(w.Combo1));
    EXPECT_EQ(t.entries(1), Names{"Noise"});
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST_F(Listing, ABinaryDescriptorWithAnObsoleteLineKeepsEveryOtherByteWhenRepaired)
{
    // allBytes brings colons of its own before and after the obsolete line, so a repair that
    // replaced colons throughout the text would fail the comparison below.
    const std::string head = allBytes() + "\r\nBible = N\r\n";
    const std::string tail = "\r\n" + allBytes();
    t.tree.file("Mod/velmora.ini", head + "Cathegories = :A:B|" + tail);
    start();
    // The repair does not depend on the contour listed: this one is decided by the Bible line, and
    // the category line is rewritten all the same.
    list(contours::OtherBooks);
    EXPECT_EQ(t.entries(0), Names{"Mod"});
    EXPECT_EQ(t.tree.read("Mod/velmora.ini"), head + "Categories = |A|B|" + tail);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

TEST_F(Listing, EmptyDescriptorsAreNotListed)
{
    t.tree.file("Mod/velmora.ini", "");
    t.tree.file("Mod/velmora", "");
    t.tree.file("Commentaries/Notes/velmora.ini", "");
    frmMain& w = start();
    const auto before = t.tree.snapshot();
    // This contour accepts any text, so being empty is what keeps Notes out.
    list(contours::Commentaries(w.Combo1));
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.entries(1), Names{});
    list(contours::OtherBooks);
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST_F(Listing, AnUnreadableDescriptorReadsAsEmpty)
{
    t.module("Locked", TestWindow::descriptor("Locked", true));
    t.module("LockedBoth", TestWindow::descriptor("Locked", true));
    t.module("LockedBoth", TestWindow::descriptor("Locked", true), false);
    t.module("Open", TestWindow::descriptor("Open", true));
    t.module("Half", TestWindow::descriptor("Half", true));
    t.module("Half", TestWindow::descriptor("Half", true), false);
    start();
    const auto before = t.tree.snapshot();
    // Paths are matched by substring, so this covers Locked and both descriptors of LockedBoth.
    t.fs.failPathsContaining(Op::Read, "Locked");
    // Fails only the installed file of Half; the reserve path ends in velmora and does not contain
    // velmora.ini.
    t.fs.failPathsContaining(Op::Read, JoinPath("Half", "velmora.ini"));
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"Open"});
    EXPECT_EQ(t.entries(1), Names{"Half"})
        << "an installed descriptor that cannot be read counts as empty";
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST_F(Listing, ADescriptorWithoutReadPermissionIsNotListed)
{
    t.module("Locked", TestWindow::descriptor("Locked", true));
    // The guard lives to the end of the test body, past the listing, and is destroyed before the
    // fixture and its tree.
    const UnreadableOnDisk lock(t.tree.path("Locked/velmora.ini"));
    if (!lock.held()) {
        GTEST_SKIP() << "permissions do not stop this process from reading (running as root)";
    }
    start();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{});
}

TEST_F(Listing, AnImmutableDescriptorWithAnObsoleteLineIsListedAndLeftAsItIs)
{
    t.tree.text("categories.lst", "A\r\n");
    t.module("Old", "BibleName = Old\r\nBible = N\r\nCathegories = :A|\r\n");
    const auto before = t.tree.snapshot();
    // A file that is merely read-only could still be replaced by renaming another one over it. An
    // immutable file cannot, so the repair has no way to reach the disk.
    const ImmutableOnDisk lock(t.tree.path("Old/velmora.ini"));
    if (!lock.held()) {
        GTEST_SKIP() << "this file system or user cannot make a file immutable (chattr +i)";
    }
    start();
    list(3);
    // Listed under A while the file still says :A|, so the repaired text serves the matching even
    // when it cannot be stored.
    EXPECT_EQ(t.entries(0), Names{"Old"});
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

#ifdef __linux__
TEST_F(Listing, ADescriptorThatIsAPipeIsNotReadAndNotListed)
{
    t.tree.dir("Pipe");
    // Opening a pipe for reading blocks until something opens it for writing, so a reader that
    // ignored the file type would hang here.
    ASSERT_EQ(::mkfifo(t.tree.path("Pipe/velmora.ini").c_str(), 0600), 0);
    t.module("RST", TestWindow::descriptor("Синодальный", true));
    start();
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), Names{"RST"});
}
#endif

TEST_F(Listing, AFiftyMegabyteDescriptorIsListedAndNothingIsWrittenBack)
{
    std::string text = "BibleName = Огромный модуль\r\nBible = Y\r\nBookQty = 1\r\n";
    const std::string line =
        "FullName = Книга с длинным названием и текстом, строка за строкой\r\n";
    // Setting aside 50 MB, 52,428,800 bytes, at the outset avoids copying the text again and again
    // as it grows.
    text.reserve(50u << 20);
    while (text.size() < (50u << 20)) {
        text += line;
    }
    t.module("Huge", text);
    t.module("Small", TestWindow::descriptor("Small", true));
    start();
    const auto before = t.tree.snapshot();
    // Counted after the start, so that writes made while the window opens do not matter.
    const int writes = t.fs.count(Op::Write);
    list(contours::Bibles);
    EXPECT_EQ(t.entries(0), (Names{"Huge", "Small"}));
    list(contours::OtherBooks);
    EXPECT_EQ(t.entries(0), Names{});
    EXPECT_EQ(t.fs.count(Op::Write), writes);
    // A plain comparison in EXPECT_TRUE, because EXPECT_EQ would print both snapshots on a
    // failure, each with the huge text in it.
    EXPECT_TRUE(t.tree.snapshot() == before);
}

// The real file system, with a module folder that is removed right after the folder was
// listed and before its descriptor is read.
class VanishingFolderFileSystem final : public ForwardingFileSystem {
public:
    // Left empty until the window is open, so listings made by the start run undisturbed.
    std::function<void()> afterListing;

    std::vector<std::string> listSubfolders(const std::string& folder) override
    {
        // The names are collected before the hook runs, so the caller receives folders that are
        // already gone.
        std::vector<std::string> names = ForwardingFileSystem::listSubfolders(folder);
        if (afterListing) {
            afterListing();
        }
        return names;
    }
};

TEST(ListingBadInput, AModuleFolderThatVanishesDuringTheListingIsLeftOut)
{
    TestWindow t;
    t.module("Gone", TestWindow::descriptor("Gone", true));
    t.module("Stays", TestWindow::descriptor("Stays", true));
    t.module("GoneReserve", TestWindow::descriptor("Gone", true), false);
    VanishingFolderFileSystem fs;
    // Put together by hand to use fs where t has its own file system; the other services are
    // borrowed from t. Both t and fs are declared before the window and so outlive it.
    Services services{fs, t.dialogs, t.shell, t.settings, t.user, t.beeper, t.busy};
    const std::unique_ptr<frmMain> window = OpenMainWindow(services, t.tree.root(), true);
    frmMain& w = *window;
    fs.afterListing = [&] {
        std::error_code error;
        // The overload with an error code reports failures without throwing, and a folder already
        // removed by an earlier call is no error.
        std::filesystem::remove_all(t.tree.path("Gone"), error);
        std::filesystem::remove_all(t.tree.path("GoneReserve"), error);
    };
    // Taken while the folders still exist and then reduced by what the hook will remove. A key
    // with a trailing slash stands for a folder.
    auto expected = t.tree.snapshot();
    for (const char* gone : {"Gone/", "Gone/velmora.ini", "GoneReserve/", "GoneReserve/velmora"}) {
        expected.erase(gone);
    }
    ListModules(w, contours::Bibles);
    EXPECT_EQ(w.List1[0].entries(), Names{"Stays"});
    EXPECT_EQ(w.List1[1].entries(), Names{});
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
    EXPECT_EQ(t.tree.snapshot(), expected) << "nothing else is touched";
}

}  // namespace
}  // namespace vmu::test
