#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "search/query_correction.h"
#include "support/test_window.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

using Entries = std::vector<std::string>;

// Titles spelled with ё and with е where the other could stand, a capital Ё, Russian and
// Latin titles, and one title each for the keys of б and ю.
void makeLibrary(TestWindow& t)
{
    t.module("Scholars", TestWindow::descriptor("Учёные записки", false));
    t.module("Green", TestWindow::descriptor("Зеленый сад", false));
    t.module("GreenBranch", TestWindow::descriptor("Зелёная ветвь", false));
    t.module("Roomy", TestWindow::descriptor("Ёмкие толкования", false));
    t.module("Preaching", TestWindow::descriptor("Проповеди на воскресные дни", false));
    t.module("Talks", TestWindow::descriptor("Беседы о вере", false), false);
    t.module("Songs", TestWindow::descriptor("Песни юности", false));
    t.module("Sermons", TestWindow::descriptor("Sermons on the Mount", true));
}

void searchFor(TestWindow& t, const std::string& query)
{
    t.dialogs.inputAnswers.push_back(query);
    t.input().press(keys::F11);
}

struct CorrectionRow {
    const char* answer;
    Entries installed;
    Entries reserve;
    /// The query the last entry of Combo1 names; empty when nothing is found.
    const char* shown;
};

void PrintTo(const CorrectionRow& row, std::ostream* os)
{
    *os << '"' << row.answer << '"';
}

class ForgivingSearch : public ::testing::TestWithParam<CorrectionRow> {};

TEST_P(ForgivingSearch, CorrectsOnlyAQueryThatFindsNothing)
{
    const CorrectionRow& row = GetParam();
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    const auto before = t.tree.snapshot();
    searchFor(t, row.answer);
    EXPECT_EQ(t.tree.snapshot(), before);

    std::string typed = row.answer;
    typed.pop_back();  // the "%"
    const std::string shown = row.shown;
    if (shown.empty()) {
        ASSERT_EQ(t.dialogs.warnings.size(), 1u);
        EXPECT_EQ(t.dialogs.warnings[0].text, "Ничего не найдено");
        EXPECT_FALSE(w.SearchResultsListed);
        return;
    }
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_EQ(t.entries(0), row.installed);
    EXPECT_EQ(t.entries(1), row.reserve);
    EXPECT_EQ(w.Combo1.entries.back(), "! " + shown);
    if (shown == typed) {
        EXPECT_EQ(w.SearchCorrectionNote, "");
        EXPECT_NE(w.Text1.text().rfind("Ничего не найдено", 0), 0u) << w.Text1.text();
    } else {
        EXPECT_EQ(w.SearchCorrectionNote, "Ничего не найдено по запросу «" + typed +
                                              "»; показано найденное по «" + shown + "».");
        EXPECT_EQ(w.Text1.text(), w.SearchCorrectionNote);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllContours, ForgivingSearch,
    ::testing::Values(
        // ё taken for е, both ways, in either letter case, in masks, with suffixes.
        CorrectionRow{"ученые%", {"Scholars"}, {}, "учёные"},
        CorrectionRow{"УЧЕНЫЕ%", {"Scholars"}, {}, "УЧЁНЫЕ"},
        CorrectionRow{"емкие%", {"Roomy"}, {}, "ёмкие"},
        CorrectionRow{"зелёный%", {"Green"}, {}, "зеленый"},
        CorrectionRow{"Учен*%", {"Scholars"}, {}, "Учён*"},
        CorrectionRow{"*[а-я]ная*%", {}, {}, ""},
        CorrectionRow{"ученые+%", {"Scholars"}, {}, "учёные+"},
        // The other layout, both ways, the keys of б and ю included, then also with ё.
        CorrectionRow{"Ghjgjdtlb%", {"Preaching"}, {}, "Проповеди"},
        CorrectionRow{",tctls-%", {}, {"Talks"}, "беседы-"},
        CorrectionRow{"Gtcyb .yjcnb%", {"Songs"}, {}, "Песни юности"},
        CorrectionRow{"Ыукьщты%", {"Sermons"}, {}, "Sermons"},
        CorrectionRow{"extyst%", {"Scholars"}, {}, "учёные"},
        CorrectionRow{"Ghjg*%", {"Preaching"}, {}, "Проп*"},
        // What the query finds as typed stands, also when a correction would find more.
        CorrectionRow{"зелен%", {"Green"}, {}, "зелен"},
        CorrectionRow{"Sermons%", {"Sermons"}, {}, "Sermons"},
        CorrectionRow{"зел%", {"Green", "GreenBranch"}, {}, "зел"},
        // Nothing found, corrected or not.
        CorrectionRow{"ученые-%", {}, {}, ""}, CorrectionRow{"zzzz%", {}, {}, ""}));

TEST(ForgivingSearch, OneContourNamesTheCorrectedQueryAndTheContour)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(2);
    searchFor(t, "Ghjgjdtlb");

    EXPECT_EQ(t.entries(0), Entries{"Preaching"});
    EXPECT_EQ(w.Combo1.entries.back(), "! Проповеди@Другие книги");
    EXPECT_EQ(w.Text1.text(),
              "Ничего не найдено по запросу «Ghjgjdtlb»; показано найденное по «Проповеди».");
    // The first entry is selected under the note; choosing an entry describes it.
    EXPECT_EQ(w.List1[0].selected, 0);
    t.input().clickListEntry(0, 0);
    EXPECT_EQ(w.Text1.text(), "Проповеди на воскресные дни, 0 книг");
}

TEST(ForgivingSearch, TheNoteGoesWithTheResultsItWasAbout)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    searchFor(t, "ученые%");
    ASSERT_FALSE(w.SearchCorrectionNote.empty());
    ASSERT_EQ(w.Text1.text(), w.SearchCorrectionNote);
    searchFor(t, "zzzz");  // from the help entry, over every contour
    EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(w.SearchCorrectionNote, "");
    EXPECT_EQ(w.Text1.text(), "");

    searchFor(t, "ученые");
    ASSERT_FALSE(w.SearchCorrectionNote.empty());
    searchFor(t, "зел");
    EXPECT_EQ(w.SearchCorrectionNote, "");
    EXPECT_NE(w.Text1.text().rfind("Ничего не найдено", 0), 0u) << w.Text1.text();
}

TEST(ForgivingSearch, OneContourThatFindsNothingCorrectedEitherReturnsToTheContour)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(1);
    searchFor(t, "ученые");

    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text, "Ничего не найдено");
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(w.Contour(), 1);
    EXPECT_EQ(t.entries(0), Entries{"Sermons"});
}

struct RetypeRow {
    const char* typed;
    std::optional<std::string> retyped;
};

void PrintTo(const RetypeRow& row, std::ostream* os)
{
    *os << '"' << row.typed << '"';
}

class RetypedInOtherLayoutTable : public ::testing::TestWithParam<RetypeRow> {};

TEST_P(RetypedInOtherLayoutTable, GivesWhatTheSameKeysTypeInTheOtherLayout)
{
    EXPECT_EQ(RetypedInOtherLayout(GetParam().typed), GetParam().retyped);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RetypedInOtherLayoutTable,
    ::testing::Values(RetypeRow{"Ghjgjdtlb", "Проповеди"}, RetypeRow{"Ыукьщты", "Sermons"},
                      // The keys that hold Russian letters, with and without Shift.
                      RetypeRow{"]}{jkv[jkv", "ъЪХолмхолм"}, RetypeRow{";:'\"f", "жЖэЭа"},
                      RetypeRow{",<.>`~f", "бБюЮёЁа"},
                      // Towards Latin the same keys; the Russian comma and period stay.
                      RetypeRow{"жЖэЭбБюЮёЁ, т.", ";:'\",<.>`~, n."},
                      // The characters of masks and suffixes stay, a list keeps its brackets.
                      RetypeRow{"gh?j*#!", "пр?о*#!"}, RetypeRow{"[!g-h]*", "[!п-р]*"},
                      RetypeRow{"[gh*", "хпр*"},
                      // The letters decide the way; as many of both, or none, give nothing, and so
                      // does an х towards Latin.
                      RetypeRow{"ab вгд", "ab dul"}, RetypeRow{"abвг", std::nullopt},
                      RetypeRow{"12 ,.", std::nullopt}, RetypeRow{"Хлеб", std::nullopt}));

}  // namespace
}  // namespace vmu::test
