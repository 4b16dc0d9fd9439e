/*
 * Checks the `search` command against F11 in the window, on the same tree. For queries that find
 * something, the expected text and JSON are built from the window's lists after its own search.
 * The other tests spell out the results: nothing found, a corrected query, a contour where no
 * search is made, and results handed on to `info` and `move`. Where snapshots are compared, the
 * search must leave the tree as it was.
 */
#include <gtest/gtest.h>

#include "categories/category_library.h"
#include "cli_runner.h"
#include "library/text.h"
#include "sample_tree.h"

namespace vmu::test {
namespace {

/// F11 in the window from a contour with a query; whether it listed results.
bool Search(TestWindow& t, int contour, const std::string& query)
{
    // The contour comes first because the search starts from the current one, and the query is
    // queued before F11 because the key press asks for it.
    t.input().chooseContour(contour);
    t.dialogs.inputAnswers.push_back(query);
    t.input().press(keys::F11);
    return t.window().SearchResultsListed;
}

// Builds the JSON expected for a search that found something as typed, so "corrected" is false and
// "message" is null whatever the window shows.
std::string SearchJson(const frmMain& w, const std::string& typed)
{
    // Call this after a search: the last contour entry then holds the query used, behind two
    // leading bytes that are cut off.
    const std::string& entry = w.Combo1.entries.back();
    return "{\"query\": " + Q(entry.substr(2)) + ", \"typed\": " + Q(typed) +
           ", \"corrected\": false, \"installed\": " + QList(w.List1[0].entries()) +
           ", \"reserve\": " + QList(w.List1[1].entries()) +
           ", \"titles\": " + QList({w.Label1[0].caption, w.Label1[1].caption}) +
           ", \"message\": null}\n";
}

struct QueryRow {
    const char* name;
    std::string query;
    /// The contour searched from; -1 for none given (the help entry), -2 the commentaries.
    int contour;
};

// GoogleTest calls this to show the parameter; without it a failing row would be printed as raw
// bytes.
void PrintTo(const QueryRow& row, std::ostream* out)
{
    *out << row.name;
}

class SearchQueries : public ::testing::TestWithParam<QueryRow> {};

TEST_P(SearchQueries, FindWhatF11FindsFromTheSameContour)
{
    const QueryRow& row = GetParam();
    TestWindow t;
    WriteSampleLibrary(t.tree);
    frmMain& w = t.start();
    // The number of contours depends on the library, so the negative marks are turned into
    // positions here: with 12 entries, -2 becomes 10. This is done before the search, after which
    // the last entry stands for the query.
    const int contour = row.contour == -1   ? w.Combo1.last()
                        : row.contour == -2 ? w.Combo1.count() - 2
                                            : row.contour;
    if (!Search(t, contour, row.query)) {
        GTEST_SKIP() << "F11 finds nothing in this build";
    }
    // Taken after the window's search, so that only what the command does can make a difference.
    const auto before = t.tree.snapshot();
    Cli cli(t.tree.root(), "search", {row.query});
    // Without a contour the command must act as the window does from its help entry. Otherwise the
    // entry's text is passed with its surrounding blanks trimmed, as a contour's name.
    if (row.contour != -1) {
        cli.in(std::string(text::trimBlanks(w.Combo1.entries[static_cast<std::size_t>(contour)])));
    }
    const CliResult plain = cli.run();
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, PlainListsOf(w));
    EXPECT_EQ(plain.err, "");
    // The same Cli is used again with JSON switched on, so the plain run has to come first.
    EXPECT_EQ(cli.json().run().out, SearchJson(w, row.query));
    EXPECT_EQ(t.tree.snapshot(), before);
}

// The rows pair each query mark with a contour where it matters: + and - for one of the two lists,
// * for a mask, and % to search all contours from inside a category.
INSTANTIATE_TEST_SUITE_P(
    Queries, SearchQueries,
    ::testing::Values(QueryRow{"FragmentEverywhere", "ия", -1}, QueryRow{"InstalledOnly", "а+", -1},
                      QueryRow{"ReserveOnly", "е-", -1}, QueryRow{"MaskInBibles", "*Bible*", 1},
                      QueryRow{"FragmentInOtherBooks", "ие", 2},
                      QueryRow{"PercentFromACategory", "ис%", 3},
                      QueryRow{"Commentaries", "ов", -2}),
    [](const ::testing::TestParamInfo<QueryRow>& info) { return std::string(info.param.name); });

TEST(SearchCommand, NothingFound_ExitsWithOneAndTheWindowsMessage)
{
    TestWindow t;
    BuildLibrary(t);
    t.start();
    // This search only finds out whether F11 works in this build; its results are not compared.
    if (!Search(t, kBibles, "Синод")) {
        GTEST_SKIP() << "F11 finds nothing in this build";
    }
    const CliResult plain = Cli(t.tree.root(), "search", {"zzz"}).run();
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err, "vmu: search: Ничего не найдено\n");
    // The closing % is taken off the query used while the + stays, so "zzz+%" typed in the Bibles
    // is reported as "zzz+". The JSON goes to standard output although the status is 1, with the
    // message inside it.
    const CliResult json = Cli(t.tree.root(), "search", {"zzz+%"}).in("Библии").json().run();
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out,
              R"({"query": "zzz+", "typed": "zzz+%", "corrected": false, "installed": [], )"
              R"("reserve": [], )"
              R"("titles": ["Установлено: 0", "Резерв: 0"], "message": "Ничего не найдено"})"
              "\n");
}

// An empty `in` means that no contour is given, and an empty `note` that standard error must stay
// empty.
struct CorrectedRow {
    const char* name;
    std::string typed;
    const char* in;
    std::string json;
    std::string note;
};

void PrintTo(const CorrectedRow& row, std::ostream* out)
{
    *out << row.name;
}

class CorrectedQueries : public ::testing::TestWithParam<CorrectedRow> {};

// A query that finds nothing is corrected as in the window: the JSON names the query used and
// the one typed, the note goes to standard error and the search is done.
TEST_P(CorrectedQueries, GiveTheQueryUsedAndTheNote)
{
    const CorrectedRow& row = GetParam();
    TestWindow t;
    t.module("Scholars", TestWindow::descriptor("Учёные записки", false));
    // The last argument puts this module in the reserve, which is why the row that finds it lists
    // it there.
    t.module("Preaching", TestWindow::descriptor("Проповеди на воскресные дни", false), false);
    t.module("Sermons", TestWindow::descriptor("Sermons on the Mount", true));
    Cli cli(t.tree.root(), "search", {row.typed});
    if (*row.in != '\0') {
        cli.in(row.in);
    }
    const CliResult json = cli.json().run();
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, row.json + "\n");
    EXPECT_EQ(json.err, row.note.empty() ? "" : "vmu: search: " + row.note + "\n");
}

// The first row puts ё for е. In the second, the keys of "Ghjgjdtlb" give "Проповеди" in the
// Russian layout, and the closing - survives the correction. Its JSON query also carries the
// contour after an @, which the note leaves out. The last row is found as typed, so nothing is
// corrected and no note is written.
INSTANTIATE_TEST_SUITE_P(
    Queries, CorrectedQueries,
    ::testing::Values(
        CorrectedRow{"YoForYe", "ученые", "",
                     R"({"query": "учёные", "typed": "ученые", "corrected": true, )"
                     R"("installed": ["Scholars"], "reserve": [], )"
                     R"("titles": ["Установлено: 1", "Резерв: 0"], "message": null})",
                     "Ничего не найдено по запросу «ученые»; показано найденное по «учёные»."},
        CorrectedRow{"OtherLayoutInOneContour", "Ghjgjdtlb-", "Другие книги",
                     R"({"query": "Проповеди-@Другие книги", "typed": "Ghjgjdtlb-", )"
                     R"("corrected": true, "installed": [], "reserve": ["Preaching"], )"
                     R"("titles": ["Установлено: 0", "Резерв: 1"], "message": null})",
                     "Ничего не найдено по запросу «Ghjgjdtlb-»; показано найденное по "
                     "«Проповеди-»."},
        CorrectedRow{"FoundAsTyped", "Serm%", "",
                     R"({"query": "Serm", "typed": "Serm%", "corrected": false, )"
                     R"("installed": ["Sermons"], "reserve": [], )"
                     R"("titles": ["Установлено: 1", "Резерв: 0"], "message": null})",
                     ""}),
    [](const ::testing::TestParamInfo<CorrectedRow>& info) {
        return std::string(info.param.name);
    });

TEST(SearchCommand, CorrectedQuery_PlainOutputListsWhatItFoundAndNotesTheCorrection)
{
    TestWindow t;
    t.module("Sermons", TestWindow::descriptor("Sermons on the Mount", true));
    // The layout is corrected the other way here: the keys that give "Ыукьщты" in Russian give
    // "Sermons" in English. The status stays 0 despite the note, and the note stays out of the
    // listing.
    const CliResult plain = Cli(t.tree.root(), "search", {"Ыукьщты"}).run();
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out, "Установлено: 1\nSermons\nРезерв: 0\n");
    EXPECT_EQ(plain.err,
              "vmu: search: Ничего не найдено по запросу «Ыукьщты»; показано найденное по "
              "«Sermons».\n");
}

TEST(SearchCommand, InTheDictionariesWithoutPercent_SearchesNothing)
{
    TestWindow t;
    BuildLibrary(t);
    // Contour 0 is the dictionaries. A query without a closing % is refused there with a hint,
    // even though the same word is found in the Bibles.
    const CliResult result = Cli(t.tree.root(), "search", {"Синод"}).in("0").run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(
        result.err,
        "vmu: search: в словарях поиск не ведётся; для поиска по всем контурам поставьте в конце "
        "запроса %\n");
}

TEST(SearchCommand, ObsoleteCategoryLines_AreLeftOnDisk)
{
    TestWindow t;
    t.module("Old", "BibleName = Old book\r\nBible = N\r\nCathegories = :A:\r\nBookQty = 1\r\n");
    const auto before = t.tree.snapshot();
    const CliResult result = Cli(t.tree.root(), "search", {"old"}).run();
    EXPECT_EQ(t.tree.snapshot(), before);
    // Either outcome of the search is accepted, and the listing is compared only when something
    // was found. The firm requirement is the unchanged tree above.
    if (result.status == 0) {
        EXPECT_EQ(result.out, "Установлено: 1\nOld\nРезерв: 0\n");
    }
}

TEST(SearchCommand, CommentaryResults_AreTakenAsGivenByInfoAndMove)
{
    TestWindow t;
    t.module("Rst", TestWindow::descriptor("Синодальный перевод", true, 66));
    t.module("Commentaries/Lopukhin", TestWindow::descriptor("Толковая Библия", false, 66));
    const CliResult found = Cli(t.tree.root(), "search", {"Толков"}).run();
    ASSERT_EQ(found.status, 0) << found.err;
    // A commentary is listed with its folder and one backslash, and that printed form is what the
    // calls below take back as a name.
    ASSERT_NE(found.out.find("Commentaries\\Lopukhin\n"), std::string::npos) << found.out;

    const CliResult own = Cli(t.tree.root(), "info", {"Комментарии", "Lopukhin"}).run();
    ASSERT_EQ(own.status, 0) << own.err;
    // Both slashes must work, and from the Bibles as well, because a search over all contours
    // gives results that do not belong to the contour being named.
    for (const char* contour : {"Комментарии", "Библии"}) {
        for (const char* result : {"Commentaries\\Lopukhin", "Commentaries/Lopukhin"}) {
            SCOPED_TRACE(std::string(contour) + " " + result);
            EXPECT_EQ(Cli(t.tree.root(), "info", {contour, result}).run().out, own.out);
        }
    }

    const CliResult moved =
        Cli(t.tree.root(), "move", {"Библии", "Commentaries\\Lopukhin"}).to("reserve").run();
    EXPECT_EQ(moved.status, 0) << moved.err;
    // Going to the reserve shows on disk as the descriptor velmora.ini turning into velmora.
    EXPECT_TRUE(t.tree.exists("Commentaries/Lopukhin/velmora"));
    EXPECT_FALSE(t.tree.exists("Commentaries/Lopukhin/velmora.ini"));

    // The folder in the name outweighs the contour given: the error speaks of the commentaries
    // although the Bibles were named.
    const CliResult missing = Cli(t.tree.root(), "info", {"Библии", "Commentaries\\None"}).run();
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vmu: info: в контуре «Комментарии» нет «None»\n");
}

}  // namespace
}  // namespace vmu::test
