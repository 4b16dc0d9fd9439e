/*
 * Presses F2 in a test window and checks the contents page this leaves on disk. A test usually
 * fills the library before start(), selects a contour or the help entry, queues its dialog answers
 * and only then presses F2, since the key press runs the whole export. The answer Yes gives
 * index.html with links to books, No gives index.htm with links to archives. Two tables compare
 * whole pages; the single tests cover cancelling, failed writes and openings, the state of the
 * lists and the progress shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "library/code_page_1251.h"
#include "platform/path_join.h"
#include "report_golden_library.h"
#include "report_golden_pages.h"
#include "report_library.h"
#include "window/contours.h"
#include "window/keys.h"
#include "window/window_modes.h"

namespace vmu::test {
namespace {

using Answer = IDialogs::Answer;

// Plain ASCII, so encoding leaves these bytes as they are; the charset named here is why the tests
// encode the sections to code page 1251 before comparing.
const std::string kPageStart =
    "<html>\r\n<head><meta charset=\"windows-1251\"></head>\r\n<body>\r\n";
// Starts with a line break although kPageStart ends with one: a page without sections therefore
// holds an empty line between the body tags.
const std::string kPageEnd = "\r\n</body>\r\n</html>";

// The sections of the small library, golden, in both forms.
const std::string kBiblesBooks =
    "<h2>Библии</h2>\r\n"
    "<p>Синодальный перевод <i>(ВЗ, НЗ, 2 книги, Русский)</i>\r\n"
    "<blockquote><a href=\"RST\\01_gen.htm\">Быт</a> | <a href=\"RST\\02_exo.htm\">Исх</a> | "
    "</blockquote></p>";
// The heading and summary match the book form; one archive link replaces the book links. Its name
// is the folder's in lower case, so RST gives rst.zip. KJV is in reserve and appears in neither
// form.
const std::string kBiblesArchive =
    "<h2>Библии</h2>\r\n"
    "<p>Синодальный перевод <i>(ВЗ, НЗ, 2 книги, Русский)</i>&nbsp; &nbsp; &nbsp; &nbsp; "
    "<a href=\"rst.zip\">rst.zip</a></p>";
// Carries no heading, because the same item stands under "Другие книги" or under "Вне категорий"
// depending on the row. The link shows the FullName, while a Bible's link shows the first word of
// the ShortName ("Быт Бт" gives "Быт").
const std::string kHymnsBooks =
    "<p>Гимны <i>(1 книга)</i>\r\n"
    "<blockquote><a href=\"Hymns\\hymns.htm\">Сборник гимнов</a> | </blockquote></p>";
const std::string kHymnsArchive =
    "<p>Гимны <i>(1 книга)</i>&nbsp; &nbsp; &nbsp; &nbsp; <a href=\"hymns.zip\">hymns.zip</a></p>";
// The descriptor lists two books, but "0.intro.htm" gets no link. The count in brackets is its
// BookQty, 1.
const std::string kLopukhinBooks =
    "<p>Толковая Библия <i>(1 книга)</i>\r\n"
    "<blockquote><a href=\"Lopukhin\\book.htm\">Толковая Библия</a> | </blockquote></p>";
const std::string kLopukhinArchive =
    "<p>Толковая Библия <i>(1 книга)</i>&nbsp; &nbsp; &nbsp; &nbsp; "
    "<a href=\"lopukhin.zip\">lopukhin.zip</a></p>";
// A commentary shows its language but no book count, although its descriptor has BookQty = 1. The
// link keeps "/" inside the folder path and puts "\" before the file name.
const std::string kCommentariesBooks =
    "<h2>Комментарии</h2>\r\n"
    "<p>Комментарий на Матфея <i>(Русский)</i>\r\n"
    "<blockquote><a href=\"Commentaries/Matthew\\mt.htm\">Матфей</a> | </blockquote></p>";
// Only the last folder of the path names the archive: Commentaries/Matthew gives matthew.zip.
const std::string kCommentariesArchive =
    "<h2>Комментарии</h2>\r\n"
    "<p>Комментарий на Матфея <i>(Русский)</i>&nbsp; &nbsp; &nbsp; &nbsp; "
    "<a href=\"matthew.zip\">matthew.zip</a></p>";
// The link goes to a page named after the index file, so Names.idx gives Names.htm. The word after
// the number follows it: 3 слова, 1 слово. The reserve dictionary Old.idx is left out.
const std::string kDictionariesBooks =
    "<h2>Словари</h2>\r\n"
    "<p><a href=\"Dictionaries/Names.htm\">Bible names</a> <i>(3 слова)</i></p>"
    "<p><a href=\"Dictionaries/Strong.htm\">Стронг</a> <i>(1 слово)</i></p>";
const std::string kDictionariesArchive =
    "<h2>Словари</h2>\r\n"
    "<p>Bible names <i>(3 слова)</i>&nbsp; &nbsp; &nbsp; &nbsp; <a "
    "href=\"names.zip\">names.zip</a></p>"
    "<p>Стронг <i>(1 слово)</i>&nbsp; &nbsp; &nbsp; &nbsp; <a "
    "href=\"strong.zip\">strong.zip</a></p>";

// One export and the page expected from it. With categories on, contour 3 is "Толкования" and 5 is
// "Вне категорий", so a row's number makes sense only together with withCategories.
struct GoldenRow {
    const char* name;
    bool withCategories;
    int contour;  // -1: all contours, from the help entry
    Answer form;
    const char* file;
    // UTF-8 text of what stands between kPageStart and kPageEnd, headings included; the test
    // encodes it.
    std::string sections;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const GoldenRow& row, std::ostream* out)
{
    *out << row.name;
}

class GoldenPage : public ::testing::TestWithParam<GoldenRow> {};

TEST_P(GoldenPage, IsWrittenByteForByteAndOpened)
{
    const GoldenRow& row = GetParam();
    TestWindow t;
    BuildSmallLibrary(t, row.withCategories);
    t.start();
    // The help entry is reached by its key because its number depends on what Combo1 holds, which
    // changes with the categories.
    if (row.contour < 0) {
        t.input().press(keys::F1);
    } else {
        t.input().chooseContour(row.contour);
    }
    // Must be queued before F2, as the question is asked and answered during the key press.
    t.dialogs.questionAnswers.push_back(row.form);

    t.input().press(keys::F2);

    EXPECT_EQ(t.tree.read(row.file), CodePage1251::encode(kPageStart + row.sections + kPageEnd));
    // Comparing the whole vector also proves that the page was opened exactly once, by its full
    // path.
    EXPECT_EQ(t.shell.opened, std::vector<std::string>{t.tree.path(row.file)});
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

// In the rows for all contours the order is Bibles, other books or categories, commentaries,
// dictionaries. Categories change the order of modules too: Hymns comes before Lopukhin in the
// plain list, but after it once Lopukhin stands under "Толкования" and Hymns under "Вне
// категорий".
INSTANTIATE_TEST_SUITE_P(
    MakeReport, GoldenPage,
    ::testing::Values(
        GoldenRow{"BiblesBookForm", false, contours::Bibles, Answer::Yes, "index.html",
                  kBiblesBooks},
        GoldenRow{"OtherBooksArchiveForm", false, contours::OtherBooks, Answer::No, "index.htm",
                  "<h2>Другие книги</h2>\r\n" + kHymnsArchive + kLopukhinArchive},
        GoldenRow{"CategoryBookForm", true, 3, Answer::Yes, "index.html",
                  "<h2>    Толкования</h2>\r\n" + kLopukhinBooks},
        GoldenRow{"OutsideCategoriesArchiveForm", true, 5, Answer::No, "index.htm",
                  "<h2>    Вне категорий</h2>\r\n" + kHymnsArchive},
        GoldenRow{"AllBookForm", false, -1, Answer::Yes, "index.html",
                  kBiblesBooks + "<h2>Другие книги</h2>\r\n" + kHymnsBooks + kLopukhinBooks +
                      kCommentariesBooks + kDictionariesBooks},
        GoldenRow{"AllArchiveForm", false, -1, Answer::No, "index.htm",
                  kBiblesArchive + "<h2>Другие книги</h2>\r\n" + kHymnsArchive + kLopukhinArchive +
                      kCommentariesArchive + kDictionariesArchive},
        // The empty category "Пустая" has no section, and the other books as a whole none either.
        GoldenRow{"AllWithCategoriesBookForm", true, -1, Answer::Yes, "index.html",
                  kBiblesBooks + "<h2>    Толкования</h2>\r\n" + kLopukhinBooks +
                      "<h2>    Вне категорий</h2>\r\n" + kHymnsBooks + kCommentariesBooks +
                      kDictionariesBooks},
        GoldenRow{"AllWithCategoriesArchiveForm", true, -1, Answer::No, "index.htm",
                  kBiblesArchive + "<h2>    Толкования</h2>\r\n" + kLopukhinArchive +
                      "<h2>    Вне категорий</h2>\r\n" + kHymnsArchive + kCommentariesArchive +
                      kDictionariesArchive}),
    [](const ::testing::TestParamInfo<GoldenRow>& info) { return std::string(info.param.name); });

// Runs the larger library against whole stored pages, so a change in escaping, skipping or
// ordering shows up even where the small library has no such case.
class GoldenLibraryPage : public ::testing::TestWithParam<GoldenLibraryRow> {};

TEST_P(GoldenLibraryPage, KeepsItsBytes)
{
    const GoldenLibraryRow& row = GetParam();
    TestWindow t;
    BuildGoldenLibrary(t, row.withCategories);
    frmMain& w = t.start();
    // Contours::Help needs the filled Combo1, so the row can be compared with it only after
    // start().
    if (row.contour == contours::Help(w.Combo1)) {
        t.input().press(keys::F1);
    } else {
        t.input().chooseContour(row.contour);
    }
    t.dialogs.questionAnswers.push_back(row.bookForm ? Answer::Yes : Answer::No);
    // Answers are taken in the order queued: the form's comes first, and this one is there for a
    // further question.
    t.dialogs.questionAnswers.push_back(Answer::No);

    t.input().press(keys::F2);

    const std::string page = t.tree.read(row.bookForm ? "index.html" : "index.htm");
    // The decoded comparison shows a difference as readable text; the encoded one below holds the
    // exact bytes.
    EXPECT_EQ(CodePage1251::decode(page), row.page);
    EXPECT_EQ(page, CodePage1251::encode(row.page));
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(MakeReport, GoldenLibraryPage, ::testing::ValuesIn(GoldenPages()),
                         [](const ::testing::TestParamInfo<GoldenLibraryRow>& info) {
                             return std::string(info.param.name);
                         });

// Exporting from the help entry builds all sections, and a module in two categories is needed
// twice. The test proves that its descriptor is still read from disk once.
TEST(MakeReport, EveryDescriptorIsReadOnceWhateverTheNumberOfItsSections)
{
    for (const Answer form : {Answer::Yes, Answer::No}) {
        // A new window for each form, so that nothing read for the first export can hide a read in
        // the second.
        TestWindow t;
        BuildGoldenLibrary(t, true);
        t.start();
        t.input().press(keys::F1);
        std::map<std::string, int> reads;
        // Set after start() and F1, so that only reads made by the export are counted.
        t.fs.meanwhile = [&](FaultyFileSystem::Op op, const std::string& path) {
            if (op == FaultyFileSystem::Op::Read && path.find("velmora") != std::string::npos) {
                ++reads[path];
            }
        };
        t.dialogs.questionAnswers.push_back(form);
        t.dialogs.questionAnswers.push_back(Answer::No);

        t.input().press(keys::F2);

        // "Both" stands in two categories; the commentaries' folder is listed by the report too.
        EXPECT_EQ(reads[t.tree.path("Both/velmora.ini")], 1);
        EXPECT_EQ(reads[t.tree.path("Commentaries/Matthew & Mark/velmora.ini")], 1);
        // The two lookups above insert 0 for a path that was not read and so fail; this loop then
        // holds every other descriptor that was read to a single read.
        for (const auto& [path, count] : reads) {
            EXPECT_EQ(count, 1) << path;
        }
        EXPECT_EQ(t.shell.opened.size(), 1u);
    }
}

// The parameter is the file operation that fails. A failing rename has its own test further down.
class UnwrittenPage : public ::testing::TestWithParam<FaultyFileSystem::Op> {};

// A full disk or a read-only root: the old page stays whole and the warning is today's.
TEST_P(UnwrittenPage, KeepsTheOldPageAndWarns)
{
    TestWindow t;
    BuildGoldenLibrary(t, true);
    t.tree.file("index.html", "old page");
    t.start();
    t.input().press(keys::F1);
    // Matches any path that contains the name, so a temporary file named after the page is caught
    // as well.
    t.fs.failPathsContaining(GetParam(), "index.html");
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    EXPECT_TRUE(t.shell.opened.empty());
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text,
              "Не удалось записать оглавление:\r\n" + t.tree.path("index.html"));
    EXPECT_EQ(t.tree.read("index.html"), "old page");
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(MakeReport, UnwrittenPage,
                         ::testing::Values(FaultyFileSystem::Op::Write,
                                           FaultyFileSystem::Op::Flush));

TEST(MakeReport, AsksWhichFormWithTheQuestionBox)
{
    TestWindow t;
    t.start();

    t.input().press(keys::F2);

    ASSERT_EQ(t.dialogs.questions.size(), 1u);
    EXPECT_EQ(t.dialogs.questions[0].title, "Экспорт отчёта");
    EXPECT_EQ(t.dialogs.questions[0].text,
              "Хотите создать оглавление для всех книг модулей?\r\n"
              "(Нет - будет создано оглавление для файлового архива)");
}

// Cancel must end the command before any work: no file changes, no hourglass, nothing opened, and
// the help entry still selected.
TEST(MakeReport, Cancel_ChangesNothing)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.start();
    t.input().press(keys::F1);
    // Taken after start() and F1, so that files written by these would not count as changes.
    const auto before = t.tree.snapshot();
    t.dialogs.questionAnswers.push_back(Answer::Cancel);

    t.input().press(keys::F2);

    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.busy.begins, 0);
    EXPECT_TRUE(t.shell.opened.empty());
    EXPECT_EQ(t.window().Contour(), contours::Help(t.window().Combo1));
    EXPECT_EQ(t.window().Label1[0].caption,
              "Установлено: 2");  // still the dictionaries of start-up
}

// A contour without modules is no error: the page is still written, as its start and end alone.
TEST(MakeReport, EmptyContour_GivesThePageWithoutSections)
{
    TestWindow t;
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    EXPECT_EQ(t.tree.read("index.html"), kPageStart + kPageEnd);
}

TEST(MakeReport, FromTheHelpEntry_TheListsShowTheDictionariesAndTheHelpEntryStaysSelected)
{
    TestWindow t;
    BuildSmallLibrary(t, true);
    frmMain& w = t.start();
    // The lists show the dictionaries from start-up on, so without this step the test would pass
    // even if the export never refilled them.
    t.input().chooseContour(contours::Bibles);
    t.input().press(keys::F1);
    t.dialogs.questionAnswers.push_back(Answer::No);

    t.input().press(keys::F2);

    EXPECT_EQ(w.Contour(), contours::Help(w.Combo1));
    EXPECT_EQ(w.Mode, WindowMode::Help);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Names.idx", "Strong.idx"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"Old.idx"}));
    EXPECT_EQ(w.Label1[0].caption, "Установлено: 2");
    EXPECT_EQ(w.Label1[1].caption, "Резерв: 1");
}

TEST(MakeReport, FromAnOrdinaryContour_TheListsAreNotRefilled)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    t.input().clickListEntry(1, 0);
    // Equal entries could also come from a refill with the same content; an unchanged revision
    // rules that out.
    const std::uint64_t revision = w.List1[0].revision();
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    EXPECT_EQ(w.List1[0].revision(), revision);
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"KJV"}));
    EXPECT_EQ(w.List1[1].selected, 0);
}

// The forms write to names that differ by one letter, so a second export in the other form must
// add a page and leave the first untouched.
TEST(MakeReport, ArchiveFormAfterBookForm_LeavesIndexHtmlInPlace)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.dialogs.questionAnswers = {Answer::Yes, Answer::No};

    t.input().press(keys::F2);
    const std::string bookPage = t.tree.read("index.html");
    t.input().press(keys::F2);

    EXPECT_EQ(t.tree.read("index.html"), bookPage);
    EXPECT_EQ(t.tree.read("index.htm"),
              CodePage1251::encode(kPageStart + kBiblesArchive + kPageEnd));
    EXPECT_EQ(t.shell.opened,
              (std::vector<std::string>{t.tree.path("index.html"), t.tree.path("index.htm")}));
}

TEST(MakeReport, PageOfTheSameForm_IsReplacedWhole)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    // Far longer than the new page: writing over it without cutting it off would leave a tail of x
    // behind.
    t.tree.file("index.html", std::string(100000, 'x'));
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    EXPECT_EQ(t.tree.read("index.html"),
              CodePage1251::encode(kPageStart + kBiblesBooks + kPageEnd));
}

TEST(MakeReport, PageThatCannotBeWritten_WarnsAndOpensNothing)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.tree.file("index.html", "old page");
    t.start();
    // With the rename failing, the new text has already been written elsewhere, so this checks
    // that the old page survives the last step and that the temporary file is removed.
    t.fs.failPathsContaining(FaultyFileSystem::Op::Rename, "index.html");
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    EXPECT_TRUE(t.shell.opened.empty());
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].title, "Экспорт отчёта");
    EXPECT_EQ(t.dialogs.warnings[0].text,
              "Не удалось записать оглавление:\r\n" + t.tree.path("index.html"));
    EXPECT_EQ(t.tree.read("index.html"), "old page");
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    EXPECT_FALSE(t.busy.busy);  // the warning is shown with the normal pointer
}

// Writing ends before opening starts, so a failed opening gets a warning of its own, with the
// shell's reason, and does not undo the page.
TEST(MakeReport, APageThatDoesNotOpenIsReportedWithTheReasonAndStaysWritten)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.shell.openSucceeds = false;
    t.shell.failureReason = "нет программы, которая открывает такие файлы";
    t.start();
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    // The shell records the attempt even though it fails.
    EXPECT_EQ(t.shell.opened, std::vector<std::string>{t.tree.path("index.html")});
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].title, "Экспорт отчёта");
    EXPECT_EQ(t.dialogs.warnings[0].text,
              "Оглавление записано, но открыть его не удалось:\r\n" + t.tree.path("index.html") +
                  "\r\nПричина: нет программы, которая открывает такие файлы");
    EXPECT_TRUE(t.tree.exists("index.html"));
}

TEST(MakeReport, ShowsTheHourglassWhileWorkingAndReportsProgress)
{
    TestWindow t;
    for (int i = 0; i < 300; ++i) {
        t.module("M" + std::to_string(i),
                 DescriptorText(BibleHeader("M", 1), {{"a.htm", "A", "A"}}));
    }
    t.start();
    t.input().press(keys::F1);
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    // One begin and one end: the hourglass covers the export as a single piece of work and is
    // taken down again.
    EXPECT_EQ(t.busy.begins, 1);
    EXPECT_EQ(t.busy.ends, 1);
    EXPECT_FALSE(t.busy.busy);
    // Integer division makes 300 / 64 equal 4, so at least 8 calls are expected. It is a lower
    // bound; more frequent progress passes too.
    EXPECT_GE(t.busy.progressCalls, 300 / 64 + 4);
    EXPECT_EQ(t.shell.opened.size(), 1u);
}

TEST(MakeReport, TheProgressNamesTheWorkAndTheSectionsItem)
{
    TestWindow t;
    for (int i = 0; i < 300; ++i) {
        t.module("M" + std::to_string(i),
                 DescriptorText(BibleHeader("M", 1), {{"a.htm", "A", "A"}}));
    }
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.dialogs.questionAnswers.push_back(Answer::Yes);

    t.input().press(keys::F2);

    EXPECT_EQ(t.busy.works, std::vector<std::string>{"Создаётся оглавление"});
    ASSERT_FALSE(t.busy.items.empty());
    // The first item is the section alone; modules follow as section and folder. All modules here
    // have the title "M", so "M0" can only be the folder name.
    EXPECT_EQ(t.busy.items.front(), "Библии");
    EXPECT_NE(std::find(t.busy.items.begin(), t.busy.items.end(), "Библии: M0"),
              t.busy.items.end());
}

}  // namespace
}  // namespace vmu::test
