/*
 * Runs the title search through a whole window: each test lays out module folders, starts the
 * window, queues an answer, presses F11 and then reads the lists, captions, mode and warnings. Two
 * scopes are told apart. A plain answer searches the chosen contour, while a final "%" or the help
 * entry widens the search to every book contour. Results appear in Help mode with the query as the
 * last Combo1 entry. When nothing is found there is a warning, and the window ends in a different
 * state for each scope. The folders must exist before start(), and the answer must be queued
 * before the key press.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "listing/library_paths.h"
#include "search/title_search.h"
#include "support/test_window.h"
#include "tools/sample_library.h"
#include "tools/unsynced_file_system.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

using Entries = std::vector<std::string>;

const std::string kPrompt =
    "Введите текст, который должен быть в заголовке искомого модуля. Поставьте в конце + для "
    "поиска "
    "только в активных модулях, - только в неактивных.";
// Starts with a space because it is appended directly to kPrompt.
const std::string kHint = " Для поиска по всем контурам поставьте в конце запроса %.";

// Bibles, other books and commentaries, installed and in reserve, with the odd title lines a
// search has to cope with; a dictionary whose title would match, which is never searched.
void makeLibrary(TestWindow& t)
{
    t.module("RST", TestWindow::descriptor("Библия Синодальная", true));
    t.module("NRT", TestWindow::descriptor("Новая библия", true));
    t.module("KJV", TestWindow::descriptor("БИБЛИЯ короля Якова", true), false);
    t.module("Q", TestWindow::descriptor("Кратко", true));
    // There is no BibleName line here, so this module has no title and even "*%" or "+%" must
    // leave it out.
    t.module("NoTitle", "Bible = Y\r\nBookQty = 1\r\n");
    t.module("Psalm1", TestWindow::descriptor("Псалтирь #1", false));
    t.module("Psalm2", TestWindow::descriptor("Псалтирь 1", false), false);
    t.module("Two", "BibleName = Первая = вторая\r\nBible = N\r\n");
    t.module("Bracket", TestWindow::descriptor("[abc", false));
    // This module claims both kinds, so it belongs to two contours and must still be listed once.
    t.module("Both", "BibleName = Двойной\r\nBible = Y\r\nBible = N\r\n");
    t.module("Commentaries/Notes", TestWindow::descriptor("Толкования Баркли", false));
    // The year gives the library its one title ending in two digits, which "*##%" depends on.
    t.module("Commentaries/Old", "BibleName = Старые заметки 1890\r\n", false);
    t.dictionary("bible.idx", "Библия словарь", 1);
}

/// Presses F11 and answers its prompt with `query` (none: the prompt is cancelled).
void searchFor(TestWindow& t, const std::optional<std::string>& query)
{
    // Queued before the key press, because the prompt takes its answer while the press is being
    // handled.
    t.dialogs.inputAnswers.push_back(query);
    t.input().press(keys::F11);
}

// One answer to the prompt and the entries expected in each pane. Both lists empty means that
// nothing is found, which the test checks as an outcome of its own. Each answer has to end in "%",
// because the test cuts off the last character to get the query shown in Combo1.
struct QueryRow {
    const char* answer;
    Entries installed;
    Entries reserve;
};

// GoogleTest finds this overload through the namespace of QueryRow and prints the answer as the
// row's value, which makes a failing row easy to recognise.
void PrintTo(const QueryRow& row, std::ostream* os)
{
    *os << '"' << row.answer << '"';
}

class TitleSearchQuery : public ::testing::TestWithParam<QueryRow> {};

// The window starts in the dictionaries, where a plain answer searches nothing, so the "%" of each
// row is what brings the book contours in.
TEST_P(TitleSearchQuery, FindsWhatTheQueryDescribes)
{
    const QueryRow& row = GetParam();
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    // Taken after start(), so that only what the search does can alter the comparison. It holds
    // because makeLibrary has no obsolete category lines, which a search would rewrite.
    const auto before = t.tree.snapshot();
    searchFor(t, row.answer);

    EXPECT_EQ(t.tree.snapshot(), before);  // a search writes nothing
    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_TRUE(w.HelpEntrySelected());
    // With nothing found the help text stays in view and no result entry is added, so the checks
    // after this branch would not apply.
    if (row.installed.empty() && row.reserve.empty()) {
        ASSERT_EQ(t.dialogs.warnings.size(), 1u);
        EXPECT_EQ(t.dialogs.warnings[0].text, "Ничего не найдено");
        EXPECT_EQ(w.Combo1.entries.back(), "? Справка");
        EXPECT_TRUE(w.Text2.visible);
        return;
    }
    EXPECT_TRUE(t.dialogs.warnings.empty());
    // Vectors compare in order, so a row must name its modules in the order of the list, for
    // example "Commentaries\\Notes" before "NRT".
    EXPECT_EQ(t.entries(0), row.installed);
    EXPECT_EQ(t.entries(1), row.reserve);
    EXPECT_EQ(w.Label1[0].caption, "Установлено: " + std::to_string(row.installed.size()));
    EXPECT_EQ(w.Label1[1].caption, "Резерв: " + std::to_string(row.reserve.size()));
    std::string query = row.answer;
    // The sign is a single byte in UTF-8, so dropping one char leaves the Cyrillic text before it
    // whole: "библия%" becomes "библия".
    query.pop_back();  // the "%"
    EXPECT_EQ(w.Combo1.entries.back(), "! " + query);
    EXPECT_FALSE(w.Text2.visible);
    EXPECT_TRUE(w.SearchResultsListed);
}

// Every installed module of makeLibrary that has a title: nine are installed, and NoTitle drops
// out. A module added there with a title belongs here or in kAllReserve too.
const Entries kAllInstalled = {"Both", "Bracket", "Commentaries\\Notes", "NRT", "Psalm1", "Q",
                               "RST",  "Two"};
const Entries kAllReserve = {"Commentaries\\Old", "KJV", "Psalm2"};

// A mask has to cover the whole title. "*##%" needs two digits at the end, so "Старые заметки
// 1890" fits through its "90", while "Псалтирь 1" has a space before its only digit and fits just
// "*[0-9]%". "[!А-Я]*%" finds only the title that begins with "[".
INSTANTIATE_TEST_SUITE_P(
    AllContours, TitleSearchQuery,
    ::testing::Values(
        // A fragment in any letter case, Cyrillic included; dictionaries stay out.
        QueryRow{"библия%", {"NRT", "RST"}, {"KJV"}}, QueryRow{"БИБЛИЯ%", {"NRT", "RST"}, {"KJV"}},
        // The same letters as a mask: the whole title, letter case counting.
        QueryRow{"Библия*%", {"RST"}, {}}, QueryRow{"библия*%", {}, {}},
        // "#" without "?", "*" or "[" is looked for literally.
        QueryRow{"#1%", {"Psalm1"}, {}},
        // Only the suffixes: every module with a title line, by pane.
        QueryRow{"+%", kAllInstalled, {}}, QueryRow{"-%", {}, kAllReserve},
        QueryRow{"*%", kAllInstalled, kAllReserve},
        QueryRow{"заметки-%", {}, {"Commentaries\\Old"}}, QueryRow{"заметки+%", {}, {}},
        // The title ends at a second "=".
        QueryRow{"Первая*%", {"Two"}, {}}, QueryRow{"вторая%", {}, {}},
        // Each mask form.
        QueryRow{"??????%", {"Q", "Two"}, {}},
        QueryRow{"*[0-9]%", {"Psalm1"}, {"Commentaries\\Old", "Psalm2"}},
        QueryRow{"*##%", {}, {"Commentaries\\Old"}}, QueryRow{"[!А-Я]*%", {"Bracket"}, {}},
        QueryRow{"[а-я]*%", {}, {}}, QueryRow{"[ДК]*%", {"Both", "Q"}, {}},
        // Malformed masks: an unclosed "[" is itself, a reversed range holds nothing.
        QueryRow{"[abc%", {"Bracket"}, {}}, QueryRow{"[я-а]*%", {}, {}},
        // A one-character folder name is listed like any other.
        QueryRow{"кратко%", {"Q"}, {}}, QueryRow{"нет такого%", {}, {}}));

// The hint is shown where "%" makes a difference. Under the help entry every contour is searched
// anyway, so the second prompt leaves it out. No answer is queued for either prompt, so both are
// cancelled.
TEST(TitleSearch, PromptNamesThePercentSignOnlyOutsideTheHelpEntry)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    t.input().press(keys::F11);  // cancelled
    t.input().press(keys::F1);
    t.input().press(keys::F11);

    ASSERT_EQ(t.dialogs.inputs.size(), 2u);
    EXPECT_EQ(t.dialogs.inputs[0].prompt, kPrompt + kHint);
    EXPECT_EQ(t.dialogs.inputs[1].prompt, kPrompt);
    for (const auto& input : t.dialogs.inputs) {
        EXPECT_EQ(input.title, "Поиск в заголовках");
        EXPECT_EQ(input.defaultText, "");
    }
    EXPECT_EQ(w.Mode, WindowMode::Help);
}

TEST(TitleSearch, AnswerShorterThanTwoCharactersChangesNothing)
{
    // Length is counted in characters, not bytes: "Б" takes two bytes in UTF-8 and is still too
    // short. A suffix alone is too short as well, while "+%" has two characters and does search.
    const std::vector<std::optional<std::string>> answers = {std::nullopt, "", "Б", "%", "+", "-"};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.value_or("(cancelled)"));
        TestWindow t;
        makeLibrary(t);
        frmMain& w = t.start();
        // A contour other than the starting one is chosen, so that a fall back to contour 0 would
        // be noticed.
        t.input().chooseContour(1);
        const Entries installed = t.entries(0);
        searchFor(t, answer);

        EXPECT_EQ(w.Mode, WindowMode::Normal);
        EXPECT_EQ(w.Contour(), 1);
        EXPECT_EQ(t.entries(0), installed);
        EXPECT_TRUE(t.dialogs.warnings.empty());
    }
}

// Dictionaries have no title search of their own. The plain answer is dropped without a warning
// although the title of bible.idx contains the word, and the same word with "%" searches the
// books.
TEST(TitleSearch, InTheDictionariesOnlyThePercentSignSearches)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    searchFor(t, "библия");

    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(w.Contour(), 0);
    EXPECT_EQ(t.entries(0), Entries{"bible.idx"});
    EXPECT_TRUE(t.dialogs.warnings.empty());

    searchFor(t, "библия%");
    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_EQ(t.entries(0), (Entries{"NRT", "RST"}));
    EXPECT_EQ(t.entries(1), Entries{"KJV"});
    EXPECT_EQ(w.Combo1.entries.back(), "! библия");
}

// The "+" still limits the search to installed modules here, and it stays in the result entry
// because it is part of the query.
TEST(TitleSearch, UnderTheHelpEntryEveryContourIsSearchedWithoutThePercentSign)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    t.input().press(keys::F1);
    searchFor(t, "толкования+");

    EXPECT_EQ(t.entries(0), Entries{"Commentaries\\Notes"});
    EXPECT_EQ(w.Combo1.entries.back(), "! толкования+");

    // A second search from the results searches everything again.
    searchFor(t, "псалтирь");
    // The psalters were not among the first results, so finding them shows that the second search
    // does not narrow the first.
    EXPECT_EQ(t.entries(0), Entries{"Psalm1"});
    EXPECT_EQ(t.entries(1), Entries{"Psalm2"});
    EXPECT_EQ(w.Combo1.entries.back(), "! псалтирь");
}

TEST(TitleSearch, SingleContourSearchNamesTheContourInTheLastEntry)
{
    TestWindow t;
    // Each line of this file adds a contour after the first three, so "Толкования" gets index 3.
    t.tree.text("categories.lst", "Толкования\r\nИстория\r\n");
    t.module("Barclay", TestWindow::descriptor("Толкования Баркли", false, 1,
                                               "Categories = |Толкования|\r\n"));
    // The title matches "толк" but the category differs, so this module must stay out of the
    // results.
    t.module("Henry",
             TestWindow::descriptor("Толкования Генри", false, 1, "Categories = |История|\r\n"));
    t.module(
        "Lopuhin",
        TestWindow::descriptor("Толкования Лопухина", false, 1, "Categories = |Толкования|\r\n"),
        false);
    frmMain& w = t.start();
    // Asserted, because the next step picks the contour by index and a shifted list would make the
    // test search another one.
    ASSERT_EQ(w.Combo1.entries[3], "    Толкования");
    t.input().chooseContour(3);
    searchFor(t, "толк");

    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_TRUE(w.HelpEntrySelected());
    EXPECT_EQ(t.entries(0), Entries{"Barclay"});
    EXPECT_EQ(t.entries(1), Entries{"Lopuhin"});
    // After the "@" stands the text of the contour entry as it appears in Combo1, its four leading
    // spaces included.
    EXPECT_EQ(w.Combo1.entries.back(), "! толк@    Толкования");
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 1");
    EXPECT_FALSE(w.Text2.visible);
}

// Contour 1 holds installed modules with this word too, NRT and RST, so the empty first list is
// the work of the "-" alone.
TEST(TitleSearch, SingleContourSearchKeepsTheSuffixInTheLastEntry)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(1);
    searchFor(t, "библия-");

    EXPECT_TRUE(t.entries(0).empty());
    EXPECT_EQ(t.entries(1), Entries{"KJV"});
    EXPECT_EQ(w.Combo1.entries.back(), "! библия-@Библии");
}

TEST(TitleSearch, SingleContourSearchOfTheCommentariesListsTheirFolderPaths)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    // The help entry is the last one and the commentaries stand just before it, however many
    // categories lie between.
    t.input().chooseContour(w.Combo1.count() - 2);
    // Two stars match the same titles as one, but a single "*" would be under the two-character
    // minimum.
    searchFor(t, "**");

    EXPECT_EQ(t.entries(0), Entries{"Commentaries\\Notes"});
    EXPECT_EQ(t.entries(1), Entries{"Commentaries\\Old"});
    EXPECT_EQ(w.Combo1.entries.back(), "! **@Комментарии");
    t.input().clickListEntry(1, 0);
    EXPECT_EQ(w.Text1.text(), "Старые заметки 1890, 0 книг");
}

// A search of one contour that finds nothing puts the window back as it was: same mode, same
// contour, same lists. A "%" search that finds nothing stays in Help instead.
TEST(TitleSearch, SingleContourNothingFoundReturnsToTheContourThenWarns)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(2);
    // Copied before the search, since the lists themselves may be refilled by it.
    const Entries installed = t.entries(0);
    const Entries reserve = t.entries(1);
    searchFor(t, "библия");  // only Bibles hold it

    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text, "Ничего не найдено");
    EXPECT_EQ(t.dialogs.warnings[0].title, "Поиск в заголовках");
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(w.Contour(), 2);
    EXPECT_EQ(w.Combo1.entries.back(), "? Справка");
    EXPECT_EQ(t.entries(0), installed);
    EXPECT_EQ(t.entries(1), reserve);
    EXPECT_FALSE(w.SearchResultsListed);
    EXPECT_FALSE(w.Text2.visible);
}

// The contour chosen beforehand is not restored. The lists show the commentaries by bare folder
// name, "Notes", whereas a search result would read "Commentaries\\Notes".
TEST(TitleSearch, AllContourNothingFoundStaysInHelpWithTheCommentariesListed)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    t.input().chooseContour(1);
    searchFor(t, "нет такого%");

    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_TRUE(w.HelpEntrySelected());
    EXPECT_TRUE(w.Text2.visible);
    EXPECT_EQ(t.entries(0), Entries{"Notes"});
    EXPECT_EQ(t.entries(1), Entries{"Old"});
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
    EXPECT_FALSE(w.SearchResultsListed);
    // What is left under the help text names no module.
    EXPECT_EQ(DescriptorPath(w), "");
}

// With Q as the only match, leaving it out would turn the result into the warning that nothing was
// found.
TEST(TitleSearch, OneCharacterFolderIsTheOnlyMatchAndIsListed)
{
    TestWindow t;
    t.module("Q", TestWindow::descriptor("Кратко", true));
    t.module("Long", TestWindow::descriptor("Длинно", true));
    frmMain& w = t.start();
    t.input().chooseContour(1);
    searchFor(t, "крат");

    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_EQ(t.entries(0), Entries{"Q"});
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 1");
}

// The "%" search covers both contours the module belongs to. Comparing with a one-element list
// makes a second copy of the entry fail the test.
TEST(TitleSearch, ModuleClaimingBothKindsIsOneResult)
{
    TestWindow t;
    t.module("Both", "BibleName = Двойной\r\nBible = Y\r\nBible = N\r\n");
    t.start();
    searchFor(t, "двой%");

    EXPECT_EQ(t.entries(0), Entries{"Both"});
}

TEST(TitleSearch, OddTitleLinesAndLongQueriesHaveDefinedOutcomes)
{
    TestWindow t;
    t.module("Bare", "BibleName Без знака\r\nBible = Y\r\n");    // the whole line is the title
    t.module("Empty", "BibleName =\r\nBible = Y\r\n");           // an empty title
    t.module("Lower", "biblename = строчные\r\nBible = Y\r\n");  // any letter case of the key
    t.module("Late", "Ver = 1\r\nBibleName = Поздний\r\nBible = Y\r\n");  // not the first line
    t.module("First", "BibleName = Первый\r\nBibleName = Второй\r\nBible = Y\r\n");
    t.module("Indent", " BibleName = С отступом\r\nBible = Y\r\n");  // does not begin the line
    // The length is passed explicitly because the data begins with a zero byte, at which a plain C
    // string would end. The file has no BibleName line, so it must not appear under "+%".
    t.tree.file("Binary/velmora.ini", std::string("\x00\x01\xff\x98", 4) + "\r\nBible = Y\r\n");
    t.module("Spaced", "BibleName =   Пробелы   \r\nBible = Y\r\n");
    frmMain& w = t.start();

    // Gives the installed results, or an empty list after a warning. The pane cannot be read in
    // that case, because after a search without results it lists the commentaries. Warnings are
    // cleared first so that an earlier miss does not count against this answer.
    const auto search = [&](const std::string& answer) {
        t.dialogs.inputAnswers.push_back(answer);
        t.dialogs.warnings.clear();
        t.input().press(keys::F11);
        return t.dialogs.warnings.empty() ? t.entries(0) : Entries{};
    };
    // Without "=" the key is part of the title, so a fragment that spans both is found.
    EXPECT_EQ(search("biblename без%"), Entries{"Bare"});
    EXPECT_EQ(search("строчные%"), Entries{"Lower"});
    EXPECT_EQ(search("поздний%"), Entries{"Late"});
    EXPECT_EQ(search("первый%"), Entries{"First"});
    // Only the first BibleName line counts, so the second title cannot be found.
    EXPECT_EQ(search("второй%"), Entries{});
    EXPECT_EQ(search("отступом%"), Entries{});
    // A mask must fit from the first character, so this succeeds only if the spaces before the
    // title are trimmed.
    EXPECT_EQ(search("Пробелы*%"), Entries{"Spaced"});
    EXPECT_EQ(search("?%"), Entries{});  // "Empty" has a title of no character
    // An empty title is still a title, so "Empty" is listed; "Indent" and "Binary" have none and
    // are not.
    EXPECT_EQ(search("+%"), (Entries{"Bare", "Empty", "First", "Late", "Lower", "Spaced"}));

    EXPECT_EQ(search(std::string(10000, 'a') + "%"), Entries{});
    std::string manyStars;
    // Each "*?" takes at least one character, so the finished mask needs a title of 5000 or more
    // and fits none here.
    for (int i = 0; i < 5000; ++i) {
        manyStars += "*?";
    }
    EXPECT_EQ(search(manyStars + "%"), Entries{});
    // The unclosed "[" stands for itself, so the mask asks for a title that ends in "[".
    EXPECT_EQ(search("*[%"), Entries{});
    EXPECT_EQ(w.Mode, WindowMode::Help);
}

#ifndef _WIN32
// Outside Windows a backslash is an ordinary character in a folder name, so this folder can sit
// beside the real commentary and would give the very same entry text. One entry may remain, and
// clicking it must open the commentary.
TEST(TitleSearch, FolderNamedLikeACommentaryEntryIsLeftOut)
{
    TestWindow t;
    t.module("Commentaries\\Notes", TestWindow::descriptor("Подделка", true));
    t.module("Commentaries/Notes", TestWindow::descriptor("Настоящие заметки", false));
    t.start();
    searchFor(t, "+%");

    EXPECT_EQ(t.entries(0), Entries{"Commentaries\\Notes"});
    t.input().clickListEntry(0, 0);
    EXPECT_EQ(t.window().Text1.text(), "Настоящие заметки, 0 книг");
}
#endif

// The one pass over the folders reads descriptors as a listing does, repairs included.
TEST(TitleSearch, AllContourSearchRepairsObsoleteCategoryLinesAsAListingDoes)
{
    TestWindow t;
    // The old key and the ":" before the value are both out of date; reading the descriptor
    // rewrites the line as "Categories = |A|".
    t.module("Old", "BibleName = Старый\r\nBible = N\r\nCathegories = :A|\r\n");
    t.module("Commentaries/Older", "BibleName = Старше\r\nCathegories = :B|\r\n", false);
    t.start();
    // The query matches no title, so the rewriting cannot depend on a module being found.
    searchFor(t, "нет такого%");

    EXPECT_EQ(t.tree.readText("Old/velmora.ini"),
              "BibleName = Старый\r\nBible = N\r\nCategories = |A|\r\n");
    // A module in reserve keeps its descriptor under the name "velmora", without the ".ini" of an
    // installed one.
    EXPECT_EQ(t.tree.readText("Commentaries/Older/velmora"),
              "BibleName = Старше\r\nCategories = |B|\r\n");
}

// Searching every book contour at once finds what searching each of them in turn finds.
TEST(TitleSearch, AllContoursFindWhatEachContourFinds)
{
    TestWindow t;
    UnsyncedFileSystem unsynced(t.fs);
    ASSERT_TRUE(
        SampleLibrary::write(unsynced, t.tree.root(), SampleLibrary::Options::forModules(60)));
    frmMain& w = t.start();
    const int commentaries = w.Combo1.count() - 2;
    for (const std::string fragment : {"библия", "**", "**-", "[А-Я]*+", "том"}) {
        SCOPED_TRACE(fragment);
        // Sets, because results are gathered contour by contour in another order than the single
        // search lists them, and a module in two contours would come up twice.
        std::set<std::string> expected[2];
        for (const int contour : {1, 2, commentaries}) {
            t.input().chooseContour(contour);
            searchFor(t, fragment);
            // After a search that finds nothing the lists hold the contour's own modules, which
            // must not be taken for results.
            if (w.SearchResultsListed) {
                for (int list = 0; list < 2; ++list) {
                    expected[list].insert(w.List1[list].entries().begin(),
                                          w.List1[list].entries().end());
                }
            }
        }
        // Keeps the comparison meaningful: each fragment must find something in at least one pane.
        ASSERT_FALSE(expected[0].empty() && expected[1].empty());
        // Back to the dictionaries, so that the "%" alone decides what is searched.
        t.input().chooseContour(0);
        searchFor(t, fragment + "%");
        for (int list = 0; list < 2; ++list) {
            EXPECT_EQ(std::set<std::string>(w.List1[list].entries().begin(),
                                            w.List1[list].entries().end()),
                      expected[list]);
        }
    }
}

// The commands on a result entry act on the module found, installed or in reserve.
TEST(TitleSearch, InfoPaneAndQuickViewShowTheFoundModule)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    searchFor(t, "*%");

    const int notes = w.List1[0].find("Commentaries\\Notes");
    // Stops the test before it would click a negative row when the entry is absent.
    ASSERT_GE(notes, 0);
    t.input().clickListEntry(0, notes);
    EXPECT_EQ(w.Text1.text(), "Толкования Баркли, 0 книг");
    EXPECT_EQ(DescriptorPath(w), t.tree.path("Commentaries/Notes/velmora.ini"));
    t.input().press(keys::F3);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    EXPECT_TRUE(w.Text2.visible);
    EXPECT_EQ(w.Text2.text(), t.tree.readText("Commentaries/Notes/velmora.ini"));

    // Leaves the quick view first. The "%" makes the next search cover every contour, whichever
    // entry this returns to.
    t.input().press(keys::F10);
    searchFor(t, "-%");
    const int kjv = w.List1[1].find("KJV");
    ASSERT_GE(kjv, 0);
    t.input().clickListEntry(1, kjv);
    // The click moves the active pane to the reserve list, and both the descriptor path and F3
    // follow it.
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.Text1.text(), "БИБЛИЯ короля Якова, ВЗ, НЗ, 0 книг");
    EXPECT_EQ(DescriptorPath(w), t.tree.path("KJV/velmora"));
    t.input().press(keys::F3);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfReserve);
    EXPECT_EQ(w.Text2.text(), t.tree.readText("KJV/velmora"));
}

}  // namespace
}  // namespace vmu::test

namespace vmu::test {
namespace {

// Enter does what the button's caption says: it closes the results and brings back contour 0,
// where the search began.
TEST(TitleSearch, ResultsLeaveTheUpperButtonClosingTheResults)
{
    TestWindow t;
    makeLibrary(t);
    frmMain& w = t.start();
    searchFor(t, "псалтирь%");
    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_EQ(w.Command1.caption, "Закрыть (F10)");
    EXPECT_FALSE(w.Text2.visible);
    t.input().press(keys::Enter);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_EQ(w.Contour(), 0);
}

}  // namespace
}  // namespace vmu::test
