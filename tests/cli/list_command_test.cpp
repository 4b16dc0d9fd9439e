/*
 * Runs list and info on generated, awkward and broken libraries and holds their output against the
 * window opened on the same root. The window is led to a contour or an entry through t.input(),
 * and the expected text is then read from its lists and its info pane. DigitsCategory adds a
 * library whose categories are named like indexes, to keep names, indexes and the --category
 * option apart. The last table checks requests that are wrong in themselves and needs no library.
 * A refusal by the library's content is expected to give status 1, wrong usage or a missing root
 * status 2.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "library/text.h"
#include "sample_tree.h"
#include "support/test_window.h"

namespace vmu::test {
namespace {

// Put together by hand and not with the JSON writer, so that a mistake of the writer cannot appear
// on both sides. The contour is the whole entry with its leading blanks. Q escapes only quotes and
// backslashes, so entries with control characters cannot be compared this way.
std::string ListJson(const frmMain& w)
{
    return "{\"contour\": " + Q(w.Combo1.entries[static_cast<std::size_t>(w.Contour())]) +
           ", \"installed\": " + QList(w.List1[0].entries()) +
           ", \"reserve\": " + QList(w.List1[1].entries()) +
           ", \"titles\": " + QList({w.Label1[0].caption, w.Label1[1].caption}) + "}\n";
}

TEST(ListCommand, EveryContourOfAGeneratedLibrary_ShowsTheWindowsListsAndTitles)
{
    TestWindow t;
    WriteSampleLibrary(t.tree);
    frmMain& w = t.start();
    ASSERT_GT(w.Combo1.count(), 5);
    // The last entry is the help, which has no lists, so the loop ends before it.
    for (int contour = 0; contour < w.Combo1.count() - 1; ++contour) {
        SCOPED_TRACE(w.Combo1.entries[static_cast<std::size_t>(contour)]);
        t.input().chooseContour(contour);
        // With both lists empty the comparison would prove little more than the titles.
        ASSERT_GT(w.List1[0].count() + w.List1[1].count(), 0);

        const CliResult byIndex = Cli(t.tree.root(), "list", {std::to_string(contour)}).run();
        EXPECT_EQ(byIndex.status, 0);
        EXPECT_EQ(byIndex.out, PlainListsOf(w));
        EXPECT_EQ(byIndex.err, "");

        // A category named like a fixed entry is named with its leading blanks.
        const std::string& entry = w.Combo1.entries[static_cast<std::size_t>(contour)];
        std::string name(text::trimBlanks(entry));
        // Only earlier entries are looked at: the first one with a given text keeps the short
        // name, and a later one with the same text needs its whole entry.
        for (int earlier = 0; earlier < contour; ++earlier) {
            if (text::trimBlanks(w.Combo1.entries[static_cast<std::size_t>(earlier)]) == name) {
                name = entry;
            }
        }
        const CliResult byName = Cli(t.tree.root(), "list", {name}).json().run();
        EXPECT_EQ(byName.status, 0);
        EXPECT_EQ(byName.out, ListJson(w));
    }
}

TEST(ListCommand, NoContour_ListsTheDictionariesAsTheWindowOpensOnThem)
{
    TestWindow t;
    WriteSampleLibrary(t.tree);
    frmMain& w = t.start();
    // The window is compared just as start() leaves it, with no contour chosen, so both sides have
    // to open on the same one.
    EXPECT_EQ(Cli(t.tree.root(), "list").run().out, PlainListsOf(w));
}

TEST(ListCommand, ContourNames_AreTrimmedAnyCaseOrAnIndex)
{
    TestWindow t;
    // Two names differ only in case and the third looks like an index, which are the cases where a
    // contour name can be understood in two ways.
    t.tree.text("categories.lst", "Ab\r\nAB\r\n7\r\n");
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66));
    t.module("Book", TestWindow::descriptor("Книга", false, 2, "Categories = |AB|7|\r\n"));
    t.start();
    const std::string root = t.tree.root();
    const auto listed = [&](const std::string& name) {
        return Cli(root, "list", {name}).json().run();
    };

    // Blanks around the name and its case do not count, for Cyrillic letters too.
    EXPECT_EQ(listed("  библии ").out,
              R"({"contour": "Библии", "installed": ["Rst"], "reserve": [], )"
              R"("titles": ["Установлено: 1", "Резерв: 0"]})"
              "\n");
    EXPECT_EQ(listed("1").out, listed("Библии").out);
    // An exact spelling goes before one that differs in case: "AB" finds its category although Ab
    // would match as well. "ab" further down fits both and neither exactly, so it is refused.
    EXPECT_EQ(listed("AB").out, R"({"contour": "    AB", "installed": ["Book"], "reserve": [], )"
                                R"("titles": ["Установлено: 1", "Резерв: 0"]})"
                                "\n");
    // Digits are an index, also with blanks around them.
    EXPECT_EQ(listed("    7").out, listed("7").out);
    // The answer is «Комментарии», the entry with index 7, and not the category 7, although "
    // 7" with its four blanks is the very text of that category's entry.
    EXPECT_NE(listed("7").out.find("\"Комментарии\""), std::string::npos) << listed("7").out;

    const CliResult ambiguous = listed("ab");
    EXPECT_EQ(ambiguous.status, 1);
    EXPECT_EQ(ambiguous.out, "");
    EXPECT_EQ(ambiguous.err,
              "vmu: list: «ab» называет несколько контуров; укажите номер контура\n");
}

/// A library whose categories are named like indexes (and like the word "all" of report).
class DigitsCategory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three categories become the contours 3, 4 and 5, after the fixed entries 0 to 2. The
        // tests below rely on these numbers, so a name added in front would shift them.
        t.tree.text("categories.lst", "1\r\n7\r\nall\r\n");
        t.module("Rst", TestWindow::descriptor("Синодальный", true, 66));
        // Book starts in 1 and all but not in 7, so a test that wants to find it in 7 has to put
        // it there first.
        t.module("Book", TestWindow::descriptor("Книга", false, 2, "Categories = |1|all|\r\n"));
        t.start();
    }
    Cli cli(std::string command, std::vector<std::string> arguments = {}) const
    {
        return Cli(t.tree.root(), std::move(command), std::move(arguments));
    }

    TestWindow t;
};

/// Two commands that name the same contour in two ways; their root is set by the test.
struct SameResultRow {
    const char* name;
    Cli first;
    Cli second;
};

// Cli has no stream output of its own, so a failing row is shown by its name.
void PrintTo(const SameResultRow& row, std::ostream* out)
{
    *out << row.name;
}

class DigitsCategoryNamed : public DigitsCategory,
                            public ::testing::WithParamInterface<SameResultRow> {
protected:
    // The command is a copy, since the row itself is constant. Its empty root can be filled only
    // now, because the temporary library does not exist yet when the table is built.
    CliResult run(Cli command) const
    {
        command.request.root = t.tree.root();
        return command.run();
    }
};

TEST_P(DigitsCategoryNamed, GivesWhatTheOtherNamingGives)
{
    const CliResult first = run(GetParam().first);
    const CliResult second = run(GetParam().second);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // Without this, two commands that print nothing would count as agreeing.
    EXPECT_FALSE(first.out.empty());
    EXPECT_EQ(second.status, first.status) << second.err;
    EXPECT_EQ(second.out, first.out);
}

// As a plain contour "1" is the index of the Bibles, but as --category it is the category at index
// 3, and 7 is the one at index 4. The option takes the place of the contour argument in list and
// info and of --in in search, so info is left with the book's name alone.
INSTANTIATE_TEST_SUITE_P(
    Namings, DigitsCategoryNamed,
    ::testing::Values(SameResultRow{"DigitsAreTheBibles", Cli("", "list", {"1"}).json(),
                                    Cli("", "list", {"Библии"}).json()},
                      SameResultRow{"DigitsWithBlanks", Cli("", "list", {" 1 "}),
                                    Cli("", "list", {"Библии"})},
                      SameResultRow{"CategoryOptionAndIndex", Cli("", "list").category("1").json(),
                                    Cli("", "list", {"3"}).json()},
                      SameResultRow{"CategoryOptionTrimmed", Cli("", "list").category(" 7 "),
                                    Cli("", "list", {"4"})},
                      SameResultRow{"Info", Cli("", "info", {"Book"}).category("1"),
                                    Cli("", "info", {"3", "Book"})},
                      SameResultRow{"SearchIn", Cli("", "search", {"Книга"}).category("1").json(),
                                    Cli("", "search", {"Книга"}).in("3").json()}),
    [](const ::testing::TestParamInfo<SameResultRow>& info) {
        return std::string(info.param.name);
    });

TEST_F(DigitsCategory, ListOfDigits_IsTheContourOfThatIndex)
{
    // The table above only shows that two namings agree; this pins down which contour they mean.
    // The blanks before the 1 mark the category's entry.
    EXPECT_NE(cli("list", {"1"}).json().run().out.find("{\"contour\": \"Библии\""),
              std::string::npos);
    EXPECT_NE(cli("list").category("1").json().run().out.find("{\"contour\": \"    1\""),
              std::string::npos);
}

TEST_F(DigitsCategory, CategoryOption_NamesOnlyCategories)
{
    // A fixed entry, one for modules without a category and an index are all refused. The option
    // looks at category names alone, so "3" is taken as a name and does not fall back to the
    // contour with that index.
    for (const std::string name : {"Библии", "Вне категорий", "3"}) {
        SCOPED_TRACE(name);
        const CliResult result = cli("list").category(name).run();
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "vmu: list: нет категории «" + name + "» в списке контуров\n");
    }
}

TEST_F(DigitsCategory, ChangesAndReport_TakeTheCategoryOption)
{
    // The steps build on each other: this one takes Book out of all and puts it into 7, and only
    // then can move find it there.
    const CliResult categories = cli("set-categories", {"Book", "|1|7|"}).category("1").run();
    EXPECT_EQ(categories.status, 0) << categories.err;
    EXPECT_EQ(categories.out, "Book: Categories = |1|7|\n");
    const CliResult move = cli("move", {"Book"}).category("7").to("reserve").run();
    EXPECT_EQ(move.status, 0) << move.err;
    EXPECT_EQ(move.out, "В резерв: Book\n");
    // The descriptor without .ini shows on disk that the book is in reserve.
    EXPECT_TRUE(t.tree.exists("Book/velmora"));

    // A category named "all" is that category, not every contour.
    const CliResult byName = cli("report").category("all").form("book").run();
    // Read at once, because the next report writes the same file again.
    const std::string pageByName = t.tree.read("index.html");
    const CliResult byIndex = cli("report", {"5"}).form("book").run();
    EXPECT_EQ(byName.status, byIndex.status) << byName.err;
    EXPECT_EQ(byName.out, byIndex.out);
    EXPECT_EQ(pageByName, t.tree.read("index.html"));
    cli("report", {"all"}).form("book").run();
    // Book is no longer in the category all after the change above, so the report on it is not
    // required to succeed. Only when it did is its page compared with the one for all contours.
    if (byIndex.status == 0) {
        EXPECT_NE(pageByName, t.tree.read("index.html"));
    }
}

TEST(ListCommand, MissingContourOrTheHelpEntry_IsRefusedWithOneLine)
{
    TestWindow t;
    WriteSampleLibrary(t.tree);
    t.start();
    // 99 lies past the last index and -1 is no index; neither may fall back to some other contour.
    // The help is a real entry, but it has no lists to show.
    for (const std::string name : {"Нет такого", "99", "-1", "? Справка"}) {
        SCOPED_TRACE(name);
        const CliResult result = Cli(t.tree.root(), "list", {name}).run();
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        // Has to stop the test: on an empty text find() gives npos and size() - 1 wraps round to
        // the same value, so the next check would pass.
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1);
    }
}

TEST(ListCommand, ObsoleteCategoryLine_IsListedRepairedButLeftOnDisk)
{
    TempTree tree;
    tree.text("categories.lst", "A\r\n");
    tree.text("Old/velmora.ini",
              "BibleName = Old\r\nBible = N\r\nCathegories = :A:\r\nBookQty = 1\r\n");
    const auto before = tree.snapshot();
    // Old is found under A although its line has the obsolete form, so the repair happens in
    // memory. list does not write it back, while set-language on such a library does.
    const CliResult result = Cli(tree.root(), "list", {"A"}).run();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Установлено: 1\nOld\nРезерв: 0\n");
    EXPECT_EQ(tree.snapshot(), before);
}

#ifndef _WIN32  // Windows names hold no line break, quote or backslash
TEST(ListCommand, OddFolderNames_StayOneLineInTextAndExactInJson)
{
    TempTree tree;
    tree.text("Two\nLines/velmora.ini", "BibleName = X\r\nBible = Y\r\nBookQty = 1\r\n");
    tree.text("Say \"hi\"\\/velmora", "BibleName = Y\r\nBible = Y\r\nBookQty = 1\r\n");
    // A line break within a name shows as ?, so that one entry cannot be read as two. Quotes and
    // the backslash need no change in plain text; only JSON escapes them, and there the line break
    // survives exactly.
    EXPECT_EQ(Cli(tree.root(), "list", {"1"}).run().out,
              "Установлено: 1\nTwo?Lines\nРезерв: 1\nSay \"hi\"\\\n");
    EXPECT_EQ(Cli(tree.root(), "list", {"1"}).json().run().out,
              R"({"contour": "Библии", "installed": ["Two\nLines"], "reserve": ["Say \"hi\"\\"], )"
              R"("titles": ["Установлено: 1", "Резерв: 1"]})"
              "\n");
}
#endif

TEST(Messages, ControlCharactersOfTheArguments_ShowAsInPlainOutputOnOneLine)
{
    TestWindow t;
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66));
    const std::string root = t.tree.root();
    struct MessageRow {
        Cli cli;
        std::string err;
    };
    const MessageRow rows[] = {
        {Cli(root, "info", {"1", "a\nb\x1b[2J"}), "vmu: info: в контуре «Библии» нет «a?b?[2J»\n"},
        {Cli(root, "info",
             {"1",
              "c1\xC2\x9B"
              "2J\x7F"}),
         "vmu: info: в контуре «Библии» нет «c1?2J?»\n"},
        {Cli(root, "list", {"\x1b]0;title\x07"}),
         "vmu: list: нет контура «?]0;title?» (контур называют его текстом в списке контуров или "
         "номером от 0)\n"},
        {Cli(root, "li\r\nst"),
         "vmu: нет такой команды: li??st (команды: list, info, move, search, report, pack, "
         "categories, set-categories, set-language, install, undo, redo); может быть, list?\n"},
        {Cli(root + "/no\tsuch", "list"), "vmu: list: нет такой папки: " + root + "/no?such\n"},
    };
    for (const MessageRow& row : rows) {
        const CliResult result = row.cli.run();
        // The rows do not share one status: a missing item gives 1, an unknown command or a
        // missing folder 2.
        EXPECT_NE(result.status, 0);
        EXPECT_EQ(result.err, row.err);
    }
}

TEST(ListCommand, MissingRoot_IsAUsageErrorAsForTheWindow)
{
    TempTree tree;
    const CliResult result = Cli(tree.path("nowhere"), "list").run();
    // Differs from a missing contour, which gives 1: without a folder there is no library that
    // could refuse anything.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "vmu: list: нет такой папки: " + tree.path("nowhere") + "\n");
}

TEST(InfoCommand, InstalledReserveAndDictionary_GiveTheInfoPaneText)
{
    TestWindow t;
    WriteSampleLibrary(t.tree);
    frmMain& w = t.start();
    struct Pick {
        int contour;
        int list;
    };
    // Covers both lists of the first two contours, the reserve of the third and the installed list
    // of the last contour before the help.
    for (const Pick pick : {Pick{0, 0}, Pick{0, 1}, Pick{1, 0}, Pick{1, 1}, Pick{2, 1},
                            Pick{w.Combo1.count() - 2, 0}}) {
        t.input().chooseContour(pick.contour);
        // The index below is the count minus one, so an empty list would give -1.
        ASSERT_GT(w.List1[pick.list].count(), 0);
        const int index = w.List1[pick.list].count() - 1;
        t.input().clickListEntry(pick.list, index);
        const std::string name = w.List1[pick.list].entry(index);
        SCOPED_TRACE(name);
        // If the pane showed only that there is no data, the comparison would prove nothing about
        // the description.
        ASSERT_NE(w.Text1.text(), "Нет данных");

        const CliResult plain =
            Cli(t.tree.root(), "info", {std::to_string(pick.contour), name}).run();
        EXPECT_EQ(plain.status, 0);
        EXPECT_EQ(plain.out, w.Text1.text() + "\n");
        const CliResult json =
            Cli(t.tree.root(), "info", {std::to_string(pick.contour), name}).json().run();
        EXPECT_EQ(json.out, "{\"item\": " + Q(name) + ", \"info\": " + Q(w.Text1.text()) + "}\n");
    }
}

TEST(InfoCommand, MissingItem_IsRefused)
{
    TestWindow t;
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66));
    // The contour may be written in any case, but the name of an item may not: rst does not find
    // Rst.
    const CliResult result = Cli(t.tree.root(), "info", {"Библии", "rst"}).run();
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vmu: info: в контуре «Библии» нет «rst»\n");
}

TEST(ListCommand, BadInputs_ListAndDescribeAsTheWindow)
{
    TestWindow t;
    t.tree.text("categories.lst", "\r\n  \r\nA\r\n\r\n");
    // The length is given because a plain literal would end at its first zero byte and leave the
    // file empty.
    t.tree.file("Binary/velmora.ini", std::string("\0\xFF\x01BIBLE=Y\r\n\0", 12));
    t.tree.file("Empty/velmora.ini", "");
    t.module("Empty", TestWindow::descriptor("Пустой", true, 1), false);
    t.module("NoKind", "BibleName = Без вида\r\nBookQty = 2\r\n");
    // One line of three million characters follows the usual ones, so the size of a descriptor is
    // tested apart from its form.
    t.module("Huge",
             TestWindow::descriptor("Большой", false, 3, std::string(3'000'000, 'x') + "\r\n"));
    t.module("Tab", "BibleName = T\r\nBible\t= Y\r\nBookQty = 1\r\n");
    t.tree.file("Dictionaries/empty.idx", "");
    t.tree.dir("Commentaries/NoDescriptor");
    // Started only after the whole tree is written, so that the window and the commands read the
    // same files.
    frmMain& w = t.start();
    // No fixed text is expected for these files. Whatever the window makes of a damaged
    // descriptor, the commands have to make the same of it.
    for (int contour = 0; contour < w.Combo1.count() - 1; ++contour) {
        t.input().chooseContour(contour);
        SCOPED_TRACE(w.Combo1.entries[static_cast<std::size_t>(contour)]);
        EXPECT_EQ(Cli(t.tree.root(), "list", {std::to_string(contour)}).run().out, PlainListsOf(w));
        for (int list = 0; list < 2; ++list) {
            for (int i = 0; i < w.List1[list].count(); ++i) {
                t.input().clickListEntry(list, i);
                const CliResult info =
                    Cli(t.tree.root(), "info", {std::to_string(contour), w.List1[list].entry(i)})
                        .json()
                        .run();
                // An entry that is listed can also be described: an empty or binary descriptor is
                // no reason for info to fail.
                EXPECT_EQ(info.status, 0);
                EXPECT_EQ(info.out, "{\"item\": " + Q(w.List1[list].entry(i)) +
                                        ", \"info\": " + Q(w.Text1.text()) + "}\n");
            }
        }
    }
}

// ---- Usage ----

struct UsageRow {
    const char* name;
    Cli cli;
    // The whole line with its prefix, since an unknown command is reported without the command
    // name that the other messages carry after "vmu:".
    std::string message;
};

void PrintTo(const UsageRow& row, std::ostream* out)
{
    *out << row.name;
}

class UsageErrors : public ::testing::TestWithParam<UsageRow> {};

TEST_P(UsageErrors, ExitWithTwoAndOneLineBeforeTouchingTheLibrary)
{
    const CliResult result = GetParam().cli.run();
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, GetParam().message + "\n");
}

// The root does not exist: usage is checked before the library is looked at.
const std::string kNoRoot = "/nonexistent-vmu-root";

// --category takes the place of CONTOUR, so in list a contour beside it is one argument too many
// and gets the usage line. In search both are options, so that clash has a message of its own. An
// empty --root or --output is refused as such, before the name could be looked up, and "%" fails
// because a query needs at least two characters.
INSTANTIATE_TEST_SUITE_P(
    Requests, UsageErrors,
    ::testing::Values(
        UsageRow{"UnknownCommand", Cli(kNoRoot, "lst"),
                 "vmu: нет такой команды: lst (команды: list, info, move, search, report, "
                 "pack, categories, set-categories, set-language, install, undo, redo); "
                 "может быть, list?"},
        UsageRow{"EmptyRoot", Cli("", "list"), "vmu: list: --root: нужно имя папки"},
        UsageRow{"ListTooMany", Cli(kNoRoot, "list", {"1", "2"}),
                 "vmu: list: вызов: vmu [--root DIR] list [CONTOUR] [--json]"},
        UsageRow{"InfoTooFew", Cli(kNoRoot, "info", {"1"}),
                 "vmu: info: вызов: vmu [--root DIR] info CONTOUR NAME [--json]"},
        UsageRow{"MoveJson", Cli(kNoRoot, "move", {"1", "x"}).json(),
                 "vmu: move: у этой команды нет параметра --json"},
        UsageRow{"MoveBadTo", Cli(kNoRoot, "move", {"1", "x"}).to("active"),
                 "vmu: move: --to: installed или reserve"},
        UsageRow{"ListTo", Cli(kNoRoot, "list").to("reserve"),
                 "vmu: list: у этой команды нет параметра --to"},
        UsageRow{"ListIn", Cli(kNoRoot, "list").in("1"),
                 "vmu: list: у этой команды нет параметра --in"},
        UsageRow{"SearchShort", Cli(kNoRoot, "search", {"%"}),
                 "vmu: search: запрос должен быть не короче двух знаков"},
        UsageRow{"ReportNoForm", Cli(kNoRoot, "report"),
                 "vmu: report: нужен параметр --form book|archive"},
        UsageRow{"ReportBadForm", Cli(kNoRoot, "report").form("pdf"),
                 "vmu: report: --form: book или archive"},
        UsageRow{"ReportEmptyOutput", Cli(kNoRoot, "report").form("book").output(""),
                 "vmu: report: --output: нужно имя файла"},
        UsageRow{"InfoOutput", Cli(kNoRoot, "info", {"1", "x"}).output("f"),
                 "vmu: info: у этой команды нет параметра --output"},
        UsageRow{
            "SetCategoriesTooFew", Cli(kNoRoot, "set-categories", {"2", "x"}),
            "vmu: set-categories: вызов: vmu [--root DIR] set-categories CONTOUR NAME \"|a|b|\""},
        UsageRow{"SetLanguageJson", Cli(kNoRoot, "set-language", {"x", "y"}).json(),
                 "vmu: set-language: у этой команды нет параметра --json"},
        UsageRow{"CategoryAndContour", Cli(kNoRoot, "list", {"1"}).category("7"),
                 "vmu: list: вызов: vmu [--root DIR] list [CONTOUR] [--json]"},
        UsageRow{"CategoryAndIn", Cli(kNoRoot, "search", {"ab"}).in("1").category("7"),
                 "vmu: search: --category и --in называют контур оба; укажите одно"},
        UsageRow{"CategoryNotTaken", Cli(kNoRoot, "set-language", {"x", "y"}).category("7"),
                 "vmu: set-language: у этой команды нет параметра --category"}),
    [](const ::testing::TestParamInfo<UsageRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vmu::test
