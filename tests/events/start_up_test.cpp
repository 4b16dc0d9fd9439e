/*
 * Opens the window over a prepared folder and checks what the load makes of it: the dictionary
 * lists, the category names in Combo1 and lstCheck, the carrying over of cathegories.lst to
 * categories.lst, the user name and the large-text flag. Files, failures and settings must be in
 * place before start(), since the load is what reads them. Most cases are tables: a row type, a
 * fixture that takes it, one parameterised test and the list of rows. Snapshots of the folder
 * taken before and after show that reading a list leaves the disk alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "categories/category_texts.h"
#include "events/open_window.h"
#include "events/start_up.h"
#include "platform/forwarding_file_system.h"
#include "support/test_window.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

using Op = FaultyFileSystem::Op;
using Names = std::vector<std::string>;

// Returns the names in lstCheck in their order and, on the way, fails the calling test for any
// item that is ticked. EXPECT_FALSE does not stop the loop, so the full list comes back even then.
Names checkNames(const frmMain& w)
{
    Names names;
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        EXPECT_FALSE(item.checked) << item.text;
        names.push_back(item.text);
    }
    return names;
}

TEST(StartUp, ListsTheDictionariesAndEndsInTheNormalMode)
{
    TestWindow t;
    // Added out of order and in mixed case: A.idx must still come before b.idx.
    t.dictionary("b.idx", "Bee", 2);
    t.dictionary("A.idx", "Aa", 1);
    // The last argument, false, puts this dictionary in the reserve list.
    t.dictionary("c.idx", "Cee", 3, false);
    frmMain& w = t.start();

    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(w.Pane, 0);
    EXPECT_TRUE(w.Ready);
    EXPECT_EQ(w.Contour(), 0);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"A.idx", "b.idx"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"c.idx"}));
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 2");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 1");
    EXPECT_EQ(w.Command1.caption, "Перенести (F6) >>");
    EXPECT_EQ(w.Command2.caption, "Выйти");
    EXPECT_EQ(w.Focus, Control::List0);
    // The info pane is filled by the time start() returns. The next test shows that the load alone
    // does not do this.
    EXPECT_EQ(w.Text1.text(), "Aa, 1 слово");
}

TEST(StartUp, TheLoadAloneSelectsTheFirstInstalledDictionaryWithoutFillingTheInfoPane)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 1);
    // The window is opened here without start(), so that the state right after the load can be
    // seen, before anything fills the info pane.
    Services services{t.fs, t.dialogs, t.shell, t.settings, t.user, t.beeper, t.busy};
    const std::unique_ptr<frmMain> window = OpenMainWindow(services, t.tree.root(), true);
    frmMain& w = *window;
    EXPECT_EQ(w.List1[0].selected, 0);
    EXPECT_EQ(w.Text1.text(), "");
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_TRUE(w.Ready);
}

// ---- The category list into Combo1 and lstCheck ----

struct CategoryRow {
    const char* name;
    std::string list;  // the text of categories.lst
    // Tells a missing file from an empty one, as both have an empty list text. The two must give
    // the same result.
    bool present;
    Names combo;
    Names checks;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const CategoryRow& row, std::ostream* out)
{
    *out << row.name;
}

// What Combo1 holds when there are no categories. The entry for books outside the categories is
// absent too, since it makes sense only beside them.
const Names kPlain = {"Словари", "Библии", "Другие книги", "Комментарии", "? Справка"};

// Builds the entries expected in Combo1: three fixed contours, the categories indented by four
// spaces, then three closing entries. The first category is therefore at index 3, and n names give
// n + 6 entries, so A and B make 8.
Names withCategories(const Names& categories)
{
    Names combo = {"Словари", "Библии", "Другие книги"};
    for (const std::string& name : categories) {
        combo.push_back("    " + name);
    }
    combo.insert(combo.end(), {"    Вне категорий", "Комментарии", "? Справка"});
    return combo;
}

class CategoryList : public ::testing::TestWithParam<CategoryRow> {};

TEST_P(CategoryList, FillsCombo1AndLstCheckAndChangesNothingOnDisk)
{
    const CategoryRow& row = GetParam();
    TestWindow t;
    if (row.present) {
        t.tree.text("categories.lst", row.list);
    }
    // Taken before the start, so a load that rewrote or tidied the list would be noticed.
    const auto before = t.tree.snapshot();
    frmMain& w = t.start();
    EXPECT_EQ(w.Combo1.entries, row.combo);
    EXPECT_EQ(checkNames(w), row.checks);
    EXPECT_EQ(t.tree.snapshot(), before);
}

// A line counts as blank only when it is empty or made of spaces: "A", "", three spaces and "B"
// give the two names A and B, while a lone tab is kept as a name. Spaces around a name belong to
// it. Only CR LF ends a line, so "A\nB" is a single name, and the last line needs no ending.
INSTANTIATE_TEST_SUITE_P(
    Rows, CategoryList,
    ::testing::Values(
        CategoryRow{"Missing", "", false, kPlain, {}}, CategoryRow{"Empty", "", true, kPlain, {}},
        CategoryRow{"BlankLinesAndALineOfSpaces",
                    "A\r\n\r\n   \r\nB\r\n",
                    true,
                    withCategories({"A", "B"}),
                    {"A", "B"}},
        CategoryRow{"LeadingBlanksStay", "  C", true, withCategories({"  C"}), {"  C"}},
        CategoryRow{"TrailingBlankStays", "A \r\n", true, withCategories({"A "}), {"A "}},
        CategoryRow{"NoFinalCrLf", "A\r\nB", true, withCategories({"A", "B"}), {"A", "B"}},
        CategoryRow{"OnlyBlankLines", "\r\n\r\n   \r\n", true, kPlain, {}},
        CategoryRow{"CyrillicNames",
                    "Толкования\r\nСловари\r\n",
                    true,
                    withCategories({"Толкования", "Словари"}),
                    {"Толкования", "Словари"}},
        CategoryRow{"ATabIsNoBlank", "\t\r\nA\r\n", true, withCategories({"\t", "A"}), {"\t", "A"}},
        CategoryRow{"LfAloneDoesNotEndALine", "A\nB\r\n", true, withCategories({"A\nB"}), {"A\nB"}},
        CategoryRow{"LinesKeepFileOrder",
                    "Я\r\nА\r\nМ\r\n",
                    true,
                    withCategories({"Я", "А", "М"}),
                    {"Я", "А", "М"}}),
    [](const ::testing::TestParamInfo<CategoryRow>& info) { return std::string(info.param.name); });

TEST(StartUp, ACategoryListThatIsAFolderOrUnreadableGivesNoCategories)
{
    TestWindow t;
    t.tree.dir("categories.lst");
    EXPECT_EQ(t.start().Combo1.entries, kPlain);

    // A second window gives the unreadable file a folder of its own, apart from the first case.
    TestWindow u;
    u.tree.file("categories.lst", "A\r\n");
    // The file exists and can be found, but reading it fails. The load must go on without
    // categories.
    u.fs.failPathsContaining(Op::Read, "categories.lst");
    EXPECT_EQ(u.start().Combo1.entries, kPlain);
}

TEST(StartUp, ABinaryCategoryListIsReadAndLeftUntouched)
{
    TestWindow t;
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    // In rising order byte 13 is followed by 14 and not by 10, so the pair put between the halves
    // is the only line end. Two names and the six other entries make the 8 expected in Combo1.
    t.tree.file("categories.lst", bytes + "\r\n" + bytes);
    const auto before = t.tree.snapshot();
    frmMain& w = t.start();
    // The bytes hold no CR LF of their own: two lines, two categories.
    EXPECT_EQ(w.Combo1.count(), 8);
    EXPECT_EQ(w.lstCheck.count(), 2);
    EXPECT_EQ(t.tree.snapshot(), before);
}

// The expected size of Combo1 and the expected places in it. Help is last, the commentaries come
// just before it, and the entry outside the categories comes before those: with 8 entries they are
// 7, 6 and 5.
struct CountRow {
    const char* list;
    int entries;
    int outside;  // -1: no "Вне категорий"
    int commentaries;
    int help;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const CountRow& row, std::ostream* out)
{
    *out << row.list;
}

class Combo1Counts : public ::testing::TestWithParam<CountRow> {};

TEST_P(Combo1Counts, PlaceTheContoursFromTheEnd)
{
    const CountRow& row = GetParam();
    TestWindow t;
    t.tree.text("categories.lst", row.list);
    // The reference points into the window that t keeps, so it is valid as long as t is.
    const ComboBox& combo = t.start().Combo1;
    // An assertion, because the lines below index into the entries and need the size to be right.
    ASSERT_EQ(combo.count(), row.entries);
    EXPECT_EQ(contours::Commentaries(combo), row.commentaries);
    EXPECT_EQ(combo.entries[row.commentaries], "Комментарии");
    EXPECT_EQ(contours::Help(combo), row.help);
    EXPECT_EQ(combo.entries[row.help], "? Справка");
    EXPECT_EQ(contours::HasCategories(combo), row.outside >= 0);
    if (row.outside >= 0) {
        EXPECT_EQ(contours::OutsideCategories(combo), row.outside);
        EXPECT_EQ(combo.entries[row.outside], "    Вне категорий");
        // Index 3 is the first category whenever there is one, and both rows with categories begin
        // with A.
        EXPECT_TRUE(contours::IsCategory(combo, 3));
        EXPECT_FALSE(contours::IsCategory(combo, row.outside));
        // The name comes back without the four spaces that indent it in Combo1.
        EXPECT_EQ(contours::CategoryName(combo, 3), "A");
    } else {
        // Without categories, index 3 holds the commentaries, which must not be taken for a
        // category.
        EXPECT_FALSE(contours::IsCategory(combo, 3));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Combo1Counts,
                         ::testing::Values(CountRow{"", 5, -1, 3, 4}, CountRow{"A\r\n", 7, 4, 5, 6},
                                           CountRow{"A\r\nB\r\n", 8, 5, 6, 7}));

// ---- A list longer than the window offers ----

/// A list of numbered names with a blank line after every hundredth, which does not count.
std::string NumberedList(int names)
{
    std::string list;
    for (int i = 0; i < names; ++i) {
        list += "Категория " + std::to_string(i) + "\r\n";
        // True for i = 99, 199 and so on. A list of 10000 names thus has 10100 lines, so a limit
        // that counted lines instead of names would cut it too early.
        if (i % 100 == 99) {
            list += "  \r\n";
        }
    }
    return list;
}

struct LongListRow {
    int names;
    // Whether the list is over the limit, and so whether a warning is expected.
    bool cut;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const LongListRow& row, std::ostream* out)
{
    *out << row.names;
}

class LongCategoryList : public ::testing::TestWithParam<LongListRow> {};

TEST_P(LongCategoryList, OffersTheFirstTenThousandNamesInFileOrderAndWarnsOfTheRest)
{
    const LongListRow& row = GetParam();
    TestWindow t;
    t.tree.text("categories.lst", NumberedList(row.names));
    const auto before = t.tree.snapshot();
    frmMain& w = t.start();

    // The number of names the window may offer: 9999 for 9999, but 10000 for 10001 and for 25000.
    const int offered = std::min(row.names, 10000);
    Names expected;
    for (int i = 0; i < offered; ++i) {
        expected.push_back("Категория " + std::to_string(i));
    }
    EXPECT_EQ(checkNames(w), expected);
    // Checked with an assertion because the following lines index up to offered + 4. The six extra
    // entries are the three fixed ones in front and the three at the end.
    ASSERT_EQ(w.Combo1.count(), offered + 6);
    for (int i = 0; i < offered; ++i) {
        // Stops at the first difference and prints its index, where EXPECT_EQ could report
        // thousands.
        ASSERT_EQ(w.Combo1.entries[static_cast<std::size_t>(3 + i)], "    " + expected[i]) << i;
    }
    EXPECT_EQ(w.Combo1.entries[static_cast<std::size_t>(offered + 3)], "    Вне категорий");
    EXPECT_EQ(w.Combo1.entries[static_cast<std::size_t>(offered + 4)], "Комментарии");
    // The count covers the names in the file, not the ones offered: 25000 names are remembered as
    // 25000 although 10000 are shown.
    EXPECT_EQ(w.CategoryNamesAtLoad, static_cast<std::size_t>(row.names));
    if (row.cut) {
        // Exactly one warning, asserted before element 0 is read.
        ASSERT_EQ(t.dialogs.warnings.size(), 1u);
        EXPECT_EQ(t.dialogs.warnings[0].text,
                  "Названий категорий в файле categories.lst: " +
                      category_texts::NameCount(static_cast<std::size_t>(row.names)) +
                      ". Показаны только первые 10 000.\r\n\r\nФайл не изменён. Пока список "
                      "так длинен, категории в программе не изменяются: сократите его в "
                      "текстовом редакторе.");
        EXPECT_EQ(t.dialogs.warnings[0].title, "Список категорий");
    } else {
        EXPECT_TRUE(t.dialogs.warnings.empty());
    }
    // The window is ready as after any load, and the file is as it was.
    EXPECT_TRUE(w.Ready);
    EXPECT_EQ(w.Contour(), 0);
    EXPECT_EQ(t.tree.snapshot(), before);
}

// The rows stand on both sides of the limit: 10000 names still fit without a warning, and 10001 is
// the first number that brings one.
INSTANTIATE_TEST_SUITE_P(Rows, LongCategoryList,
                         ::testing::Values(LongListRow{9999, false}, LongListRow{10000, false},
                                           LongListRow{10001, true}, LongListRow{25000, true}));

struct NameCountRow {
    std::size_t n;
    const char* text;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const NameCountRow& row, std::ostream* out)
{
    *out << row.n;
}

class NameCounts : public ::testing::TestWithParam<NameCountRow> {};

TEST_P(NameCounts, SetTheThousandsApart)
{
    EXPECT_EQ(category_texts::NameCount(GetParam().n), GetParam().text);
}

// Groups of three are counted from the right and keep their zeros, so 100001 becomes "100 001".
// Below 1000 there is nothing to set apart, and a seven-digit number is parted twice.
INSTANTIATE_TEST_SUITE_P(Rows, NameCounts,
                         ::testing::Values(NameCountRow{0, "0"}, NameCountRow{999, "999"},
                                           NameCountRow{1000, "1 000"},
                                           NameCountRow{10000, "10 000"},
                                           NameCountRow{100001, "100 001"},
                                           NameCountRow{1234567, "1 234 567"}));

// ---- The migration of cathegories.lst ----

struct MigrationRow {
    const char* name;
    const char* oldList;  // nullptr: no such file
    const char* newList;
    // Used only when failure is true. In the rows without a failure it has no effect.
    Op failing;
    bool failure;
    const char* oldAfter;  // nullptr: gone
    const char* newAfter;
    // The names expected in lstCheck. After a failed migration they still come from the old file,
    // so the user does not lose the categories for that session.
    Names checks;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const MigrationRow& row, std::ostream* out)
{
    *out << row.name;
}

class Migration : public ::testing::TestWithParam<MigrationRow> {};

// Sets up either, both or neither of the two files, makes one file operation fail if the row asks
// for it, and compares what the load leaves on disk and in lstCheck.
TEST_P(Migration, CarriesTheOldListOverAndNeverLosesIt)
{
    const MigrationRow& row = GetParam();
    TestWindow t;
    if (row.oldList != nullptr) {
        t.tree.text("cathegories.lst", row.oldList);
    }
    if (row.newList != nullptr) {
        t.tree.text("categories.lst", row.newList);
    }
    if (row.failure) {
        // Makes the first call of that operation fail. It is set after the files are written, so
        // that it strikes the load and not the preparation.
        t.fs.failNth(row.failing, 1);
    }
    frmMain& w = t.start();
    // A null oldAfter means that the file must be gone, so existence is compared with that before
    // the text is read.
    EXPECT_EQ(t.tree.exists("cathegories.lst"), row.oldAfter != nullptr);
    if (row.oldAfter != nullptr) {
        EXPECT_EQ(t.tree.readText("cathegories.lst"), row.oldAfter);
    }
    EXPECT_EQ(t.tree.exists("categories.lst"), row.newAfter != nullptr);
    if (row.newAfter != nullptr) {
        EXPECT_EQ(t.tree.readText("categories.lst"), row.newAfter);
    }
    EXPECT_EQ(checkNames(w), row.checks);
    // Holds for the failing rows as well: a migration broken off midway must clear up its
    // temporary file.
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

// When both files exist, the new one wins and the old one is deleted unread into the lists. In
// each failing row, whether the copy, the flush, the rename or the delete goes wrong, the end
// state is the same: the old file stands with its text, there is no new one, and the name Old is
// offered.
INSTANTIATE_TEST_SUITE_P(
    Rows, Migration,
    ::testing::Values(
        MigrationRow{"OnlyOld", "Old\r\n", nullptr, Op::Copy, false, nullptr, "Old\r\n", {"Old"}},
        MigrationRow{"Both", "Old\r\n", "New\r\n", Op::Copy, false, nullptr, "New\r\n", {"New"}},
        MigrationRow{"OnlyNew", nullptr, "New\r\n", Op::Copy, false, nullptr, "New\r\n", {"New"}},
        MigrationRow{"Neither", nullptr, nullptr, Op::Copy, false, nullptr, nullptr, {}},
        MigrationRow{"CopyFails", "Old\r\n", nullptr, Op::Copy, true, "Old\r\n", nullptr, {"Old"}},
        MigrationRow{
            "FlushFails", "Old\r\n", nullptr, Op::Flush, true, "Old\r\n", nullptr, {"Old"}},
        MigrationRow{
            "RenameFails", "Old\r\n", nullptr, Op::Rename, true, "Old\r\n", nullptr, {"Old"}},
        // The copy is taken back: the list never stands under both names.
        MigrationRow{
            "DeleteFails", "Old\r\n", nullptr, Op::Remove, true, "Old\r\n", nullptr, {"Old"}}),
    [](const ::testing::TestParamInfo<MigrationRow>& info) {
        return std::string(info.param.name);
    });

TEST(StartUp, AnOldListCopiedFromKeepsEveryByte)
{
    TestWindow t;
    std::string bytes;
    // Every byte value once, NUL and lone CR and LF included, so a copy that passed through text
    // conversion or line handling would show a difference.
    for (int b = 0; b < 256; ++b) {
        bytes.push_back(static_cast<char>(b));
    }
    t.tree.file("cathegories.lst", bytes);
    t.start();
    EXPECT_EQ(t.tree.read("categories.lst"), bytes);
    EXPECT_FALSE(t.tree.exists("cathegories.lst"));
}

TEST(StartUp, AnOldListNamedByAFolderIsLeftAlone)
{
    TestWindow t;
    t.tree.dir("cathegories.lst");
    // A folder under the old name is no list: it must be neither copied nor removed, and the load
    // goes on as if there were none.
    const auto before = t.tree.snapshot();
    EXPECT_EQ(t.start().Combo1.entries, kPlain);
    EXPECT_EQ(t.tree.snapshot(), before);
}

// The real file system, except that a directory search does not show the files named, as
// with a hidden or system file.
class HidingFileSystem final : public ForwardingFileSystem {
public:
    // The full path of the file to conceal, compared exactly, so it has to be spelled as the load
    // will ask for it.
    std::string hidden;

    // Only this question is answered differently. Copying and deleting still reach the real file,
    // so a load that tried either without finding the file first would really change the disk.
    bool isFile(const std::string& p) override
    {
        return p != hidden && ForwardingFileSystem::isFile(p);
    }
};

TEST(StartUp, AHiddenOldListIsNotDeletedWhileItIsTheOnlyCopy)
{
    TestWindow t;
    t.tree.text("cathegories.lst", "Old\r\n");
    // Declared before the window, so it is destroyed after it and outlives every use the window
    // makes of it.
    HidingFileSystem fs;
    fs.hidden = t.tree.path("cathegories.lst");
    // Built by hand to put this file system in place of t.fs. The other services are still those
    // of the test window.
    Services services{fs, t.dialogs, t.shell, t.settings, t.user, t.beeper, t.busy};
    const std::unique_ptr<frmMain> window = OpenMainWindow(services, t.tree.root(), true);
    frmMain& w = *window;
    EXPECT_TRUE(t.tree.exists("cathegories.lst"));
    EXPECT_FALSE(t.tree.exists("categories.lst"));
    // A file that is not found gives no categories, but it stays on disk under its old name.
    EXPECT_EQ(w.Combo1.entries, kPlain);
}

// ---- The user name and the long-text flag ----

struct UserNameRow {
    const char* name;
    // A std::string and not a char pointer, because several buffers hold NUL bytes in the middle.
    std::string buffer;
    std::string userName;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const UserNameRow& row, std::ostream* out)
{
    *out << row.name;
}

class UserNames : public ::testing::TestWithParam<UserNameRow> {};

TEST_P(UserNames, AreTrimmedThenCutAtTheFirstNul)
{
    EXPECT_EQ(UserNameFromBuffer(GetParam().buffer), GetParam().userName);
}

// Trimming comes first and the cut second. "ab ", NUL ends in a NUL, so trimming finds no space at
// the end and the cut leaves "ab " with its space. The literals with an inner NUL are given their
// length, since without it the string would end at the first one. The long buffer is 6 + 1 + 93 =
// 100 characters, as long as the untouched one.
INSTANTIATE_TEST_SUITE_P(
    Rows, UserNames,
    ::testing::Values(UserNameRow{"Plain", "reader", "reader"},
                      UserNameRow{"UntouchedBuffer", std::string(100, ' '), ""},
                      UserNameRow{"NameThenNulThenSpaces",
                                  "reader" + std::string(1, '\0') + std::string(93, ' '), "reader"},
                      UserNameRow{"LeadingAndTrailingSpaces", "  reader  ", "reader"},
                      UserNameRow{"InnerSpaceStays", "Иван Петров", "Иван Петров"},
                      UserNameRow{"CutAtTheFirstNul", std::string("ab\0cd\0", 6), "ab"},
                      UserNameRow{"NulFirst", std::string("\0reader", 7), ""},
                      UserNameRow{"SpacesBeforeTheNulStay", std::string("ab \0", 4), "ab "},
                      UserNameRow{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<UserNameRow>& info) { return std::string(info.param.name); });

TEST(StartUp, TakesTheUserNameFromTheSystem)
{
    TestWindow t;
    t.user.name = std::string("  Иван\0 ", 10);
    EXPECT_EQ(t.start().UserName, "Иван");
}

struct VersionRow {
    std::uint32_t platformId;
    std::uint32_t major;
    bool largeText;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const VersionRow& row, std::ostream* out)
{
    *out << row.platformId << "." << row.major;
}

class LargeText : public ::testing::TestWithParam<VersionRow> {};

// The flag needs both conditions: the platform number must be exactly 2 and the major version at
// least 5.
TEST_P(LargeText, ComesFromTheNtFamilyFromVersionFiveOn)
{
    EXPECT_EQ(LargeTextFromVersion(GetParam().platformId, GetParam().major), GetParam().largeText);
}

// The pair 2, 4 and 2, 5 marks the version limit. The platforms 0, 1 and 3 are refused even with
// versions of 5 or more, so the platform is tested for equality and not as a minimum.
INSTANTIATE_TEST_SUITE_P(Rows, LargeText,
                         ::testing::Values(VersionRow{2, 4, false}, VersionRow{2, 5, true},
                                           VersionRow{2, 10, true}, VersionRow{1, 4, false},
                                           VersionRow{1, 5, false}, VersionRow{0, 6, false},
                                           VersionRow{3, 10, false}));

TEST(StartUp, LargeTextOkIsWhatTheToolkitGuarantees)
{
    TestWindow t;
    // Set before start(), which passes it on to the window. The second window leaves it at its
    // default, which is true.
    t.largeTextOk = false;
    EXPECT_FALSE(t.start().LargeTextOk);
    TestWindow u;
    EXPECT_TRUE(u.start().LargeTextOk);
}

}  // namespace
}  // namespace vmu::test
