/*
 * Checks the paths built from the window's state: the selected item's descriptor, the dictionary
 * folder, the contour folder and the selected module's folder. Cases set Combo1, Pane and List1
 * directly or through simulated input after start(), then compare the result with a path that
 * under() joins from RootPath. The contour gives the folder, the pane decides between the
 * installed and the reserve place, and the list entry names the module or dictionary.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/library_paths.h"
#include "platform/path_join.h"
#include "support/test_window.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

// The root followed by each part, joined with the platform's separator.
std::string under(const std::string& root, const std::vector<std::string>& parts)
{
    std::string path = root;
    for (const std::string& part : parts) {
        path = JoinPath(path, part);
    }
    return path;
}

struct PathRow {
    const char* name;
    const char* categories;  // the text of categories.lst
    int contour;             // negative: counted from the end of Combo1 (-2 the commentaries)
    std::uint8_t pane;
    const char* entry;
    std::vector<std::string> expected;  // below the root
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const PathRow& row, std::ostream* out)
{
    *out << row.name;
}

class DescriptorPathRows : public ::testing::TestWithParam<PathRow> {};

TEST_P(DescriptorPathRows, NamesTheSelectedItemsDescriptor)
{
    const PathRow& row = GetParam();
    TestWindow t;
    t.tree.text("categories.lst", row.categories);
    frmMain& w = t.start();
    // Counting from the end keeps the commentaries at -2 whatever the number of categories: with
    // one category the list has 7 entries and 7 - 2 = 5, the position another row writes out.
    w.Combo1.selected = row.contour < 0 ? w.Combo1.count() + row.contour : row.contour;
    w.Pane = row.pane;
    // The entry is put straight into the list and no such module is made on disk, so the path has
    // to come from the window's state alone.
    w.List1[row.pane].assign({row.entry});
    w.List1[row.pane].selected = 0;
    EXPECT_EQ(DescriptorPath(w), under(w.RootPath, row.expected));
}

// Pane 0 gives velmora.ini and pane 1 velmora in the same module folder, but a dictionary keeps
// its file name and moves to Dictionaries/Temp instead. Categories add no folder of their own: Mod
// lies directly below the root in each of its rows.
INSTANTIATE_TEST_SUITE_P(
    Rows, DescriptorPathRows,
    ::testing::Values(
        PathRow{"BibleInstalled", "", 1, 0, "RST", {"RST", "velmora.ini"}},
        PathRow{"BibleReserve", "", 1, 1, "RST", {"RST", "velmora"}},
        PathRow{"OtherBookInstalled", "", 2, 0, "Мой модуль", {"Мой модуль", "velmora.ini"}},
        PathRow{
            "CommentaryInstalled", "", -2, 0, "Notes", {"Commentaries", "Notes", "velmora.ini"}},
        PathRow{"CommentaryReserve", "", -2, 1, "Notes", {"Commentaries", "Notes", "velmora"}},
        PathRow{"DictionaryInstalled", "", 0, 0, "abc.idx", {"Dictionaries", "abc.idx"}},
        PathRow{"DictionaryReserve", "", 0, 1, "abc.idx", {"Dictionaries", "Temp", "abc.idx"}},
        PathRow{"FirstCategory", "A\r\nB\r\n", 3, 0, "Mod", {"Mod", "velmora.ini"}},
        PathRow{"CategoryAtTheFifthEntry", "A\r\nB\r\n", 4, 1, "Mod", {"Mod", "velmora"}},
        PathRow{"OutsideCategories", "A\r\nB\r\n", 5, 0, "Mod", {"Mod", "velmora.ini"}},
        PathRow{"CommentaryWithCategories",
                "A\r\nB\r\n",
                -2,
                0,
                "Notes",
                {"Commentaries", "Notes", "velmora.ini"}},
        PathRow{"CommentaryAtTheFifthEntryWithOneCategory",
                "A\r\n",
                5,
                0,
                "Notes",
                {"Commentaries", "Notes", "velmora.ini"}}),
    [](const ::testing::TestParamInfo<PathRow>& info) { return std::string(info.param.name); });

TEST(LibraryPaths, DictionaryFolderIsTheReserveFolderForEveryPaneButZero)
{
    TestWindow t;
    frmMain& w = t.start();
    EXPECT_EQ(DictionaryFolder(w, 0), under(w.RootPath, {"Dictionaries"}));
    EXPECT_EQ(DictionaryFolder(w, 1), under(w.RootPath, {"Dictionaries", "Temp"}));
    // Pane 7 gives the reserve folder just as 1 does, so the choice hangs on zero alone.
    EXPECT_EQ(DictionaryFolder(w, 7), under(w.RootPath, {"Dictionaries", "Temp"}));
}

TEST(LibraryPaths, ContourFolderGivesTheFolderOrTheLinkPrefix)
{
    TestWindow t;
    t.tree.text("categories.lst", "A\r\n");
    frmMain& w = t.start();
    const int commentaries = contours::Commentaries(w.Combo1);
    // One category puts the commentaries at 5, and the numbers in the loop below rest on that, so
    // the test stops here if it does not hold.
    ASSERT_EQ(commentaries, 5);
    EXPECT_EQ(ContourFolder(w, commentaries, true), under(w.RootPath, {"Commentaries"}));
    // The link prefix has a forward slash on every platform, unlike the path above, which is
    // joined with the platform's separator.
    EXPECT_EQ(ContourFolder(w, commentaries, false), "Commentaries/");
    for (int contour : {1, 2, 3, 4, 6}) {
        EXPECT_EQ(ContourFolder(w, contour, true), w.RootPath) << contour;
        EXPECT_EQ(ContourFolder(w, contour, false), "") << contour;
    }
}

TEST(LibraryPaths, UnderTheHelpEntryOnlySearchResultsNameADescriptor)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("Синодальный", true));
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().press(keys::F1);
    ASSERT_TRUE(w.HelpEntrySelected());
    // Selects an entry by hand while the help entry is chosen, as if RST from contour 1 were still
    // picked in the list.
    w.List1[0].selected = 0;
    EXPECT_EQ(DescriptorPath(w), "") << "an entry left over under the help text names nothing";

    w.SearchResultsListed = true;
    // A search result can carry its folder in the name, split by a backslash; the path is then
    // built from both parts.
    w.List1[0].assign({"RST", std::string("Commentaries\\Notes")});
    // Positions are looked up by name, so the test does not depend on the order the list keeps.
    w.List1[0].selected = w.List1[0].find("RST");
    EXPECT_EQ(DescriptorPath(w), under(w.RootPath, {"RST", "velmora.ini"}));
    w.List1[0].selected = w.List1[0].find("Commentaries\\Notes");
    EXPECT_EQ(DescriptorPath(w), under(w.RootPath, {"Commentaries", "Notes", "velmora.ini"}));
    w.List1[0].selected = -1;
    EXPECT_EQ(DescriptorPath(w), "");
}

TEST(LibraryPaths, SelectedModuleFolderNamesTheModuleOrNothing)
{
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    t.module("RST", TestWindow::descriptor("Синодальный", true));
    frmMain& w = t.start();
    EXPECT_EQ(SelectedModuleFolder(w), "") << "a dictionary has no module folder";
    t.input().chooseContour(1);
    // Choosing the contour leaves its one module selected, with no selection set by hand.
    EXPECT_EQ(SelectedModuleFolder(w), under(w.RootPath, {"RST"}));
    w.List1[0].selected = -1;
    EXPECT_EQ(SelectedModuleFolder(w), "");
}

TEST(LibraryPaths, WithoutASelectedEntryNoDescriptorIsNamed)
{
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    t.module("RST", TestWindow::descriptor("Синодальный", true));
    frmMain& w = t.start();
    // A selection of -1 means no entry, and the answer is then an empty string in both panes, not
    // the bare folder of the contour.
    for (int contour : {0, 1, 2, 3}) {
        w.Combo1.selected = contour;
        for (std::uint8_t pane : {0, 1}) {
            w.Pane = pane;
            w.List1[pane].selected = -1;
            EXPECT_EQ(DescriptorPath(w), "") << "contour " << contour << ", pane " << int(pane);
        }
    }
}

}  // namespace
}  // namespace vmu::test
