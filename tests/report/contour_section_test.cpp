/*
 * Checks the HTML that ReportContour returns for one contour of the window, in the form that links
 * the books and in the form that links an archive. Each test fills a TestWindow with modules,
 * dictionaries or categories, calls start(), and only then chooses a contour and has its section
 * made. SectionOf joins those last two steps; two tests do them apart because something must
 * happen in between. Some tests compare the whole section, so line breaks and trailing separators
 * count, others only look for a fragment.
 */
#include <gtest/gtest.h>

#include "report/contour_section.h"
#include "report_library.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

// Values for the last argument of ReportContour. True puts the links of a module's books in a
// blockquote after its head and makes a dictionary's title the link to its page; false ends either
// kind of entry with one link to a zip archive.
constexpr bool kBookForm = true;
constexpr bool kArchiveForm = false;

/// The section of a contour after choosing it, as the user would before pressing F2.
std::string SectionOf(TestWindow& t, int contour, bool AllBooks)
{
    t.input().chooseContour(contour);
    return ReportContour(t.window(), contour, AllBooks);
}

TEST(ReportContour, DictionaryOfSevenLines_BookForm_GivesTheExampleParagraph)
{
    TestWindow t;
    // The first line is the title and the rest go in pairs, so seven lines give (7 - 1) / 2 = 3
    // words. The link is the path with ".htm" in place of ".idx".
    t.tree.text("Dictionaries/Names.idx", "Bible names\r\na\r\n1\r\nb\r\n2\r\nc\r\n3");
    t.start();

    EXPECT_EQ(SectionOf(t, contours::Dictionaries, kBookForm),
              "<h2>Словари</h2>\r\n"
              "<p><a href=\"Dictionaries/Names.htm\">Bible names</a> <i>(3 слова)</i></p>");
}

TEST(ReportContour, BibleWithBothTestamentsAndNoLanguage_ArchiveForm_GivesTheExampleParagraph)
{
    TestWindow t;
    t.module("Sample",
             DescriptorText(BibleHeader("Sample Bible", 66), {{"gen.htm", "Genesis", "Gen"}}));
    t.start();

    EXPECT_EQ(SectionOf(t, contours::Bibles, kArchiveForm),
              "<h2>Библии</h2>\r\n"
              "<p>Sample Bible <i>(ВЗ, НЗ, 66 книг)</i>&nbsp; &nbsp; &nbsp; &nbsp; "
              "<a href=\"sample.zip\">sample.zip</a></p>");
}

TEST(ReportContour, EmptyInstalledList_GivesNoTextAtAll)
{
    TestWindow t;
    t.module("KJV", DescriptorText(BibleHeader("King James", 66), {}), false);
    t.dictionary("Old.idx", "Old", 2, false);
    t.start();

    EXPECT_EQ(SectionOf(t, contours::Bibles, kBookForm), "");
    EXPECT_EQ(SectionOf(t, contours::Dictionaries, kArchiveForm), "");
}

TEST(ReportContour, BookForm_LinksEveryBookWithTheBackslashBetweenFolderAndFile)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.start();

    EXPECT_EQ(
        SectionOf(t, contours::Bibles, kBookForm),
        "<h2>Библии</h2>\r\n"
        "<p>Синодальный перевод <i>(ВЗ, НЗ, 2 книги, Русский)</i>\r\n"
        "<blockquote><a href=\"RST\\01_gen.htm\">Быт</a> | <a href=\"RST\\02_exo.htm\">Исх</a> | "
        "</blockquote></p>");
    // The number of this contour is worked out from the entries of Combo1, so it is asked for
    // after start(). A commentary's head shows no book count.
    EXPECT_EQ(
        SectionOf(t, contours::Commentaries(t.window().Combo1), kBookForm),
        "<h2>Комментарии</h2>\r\n"
        "<p>Комментарий на Матфея <i>(Русский)</i>\r\n"
        "<blockquote><a href=\"Commentaries/Matthew\\mt.htm\">Матфей</a> | </blockquote></p>");
}

TEST(ReportContour, BibleTakesTheShortNamesFirstWord_OtherBooksTheFullName)
{
    TestWindow t;
    // Both modules list the same book, so only the kind of module makes the difference: the Bible
    // cuts "Short A" at the blank, the other one shows "Full A" uncut.
    t.module("Bib", DescriptorText(BibleHeader("B", 1), {{"a.htm", "Full A", "Short A"}}));
    t.module("Oth", DescriptorText(BookHeader("O", 1), {{"a.htm", "Full A", "Short A"}}));
    t.start();

    EXPECT_NE(SectionOf(t, contours::Bibles, kBookForm)
                  .find("<a href=\"Bib\\a.htm\">Short</a> | </blockquote>"),
              std::string::npos);
    EXPECT_NE(SectionOf(t, contours::OtherBooks, kBookForm)
                  .find("<a href=\"Oth\\a.htm\">Full A</a> | </blockquote>"),
              std::string::npos);
}

TEST(ReportContour, BookWhosePathBeginsWithZeroPoint_IsLeftOutWithItsNames)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.start();

    const std::string section = SectionOf(t, contours::OtherBooks, kBookForm);
    EXPECT_EQ(section.find("Вступление"), std::string::npos);
    EXPECT_NE(
        section.find(
            "<p>Толковая Библия <i>(1 книга)</i>\r\n"
            "<blockquote><a href=\"Lopukhin\\book.htm\">Толковая Библия</a> | </blockquote></p>"),
        std::string::npos);
}

TEST(ReportContour, SkipStateCarriesOverToTheNextModuleUntilItsFirstPathName)
{
    // A name line before the first "PathName" of a module belongs to the previous module's
    // last book: left out after a skipped book, written after a shown one (as text: its link
    // was closed with the previous module).
    struct Row {
        // Path of the last book read before module B. "0.end.htm" begins with "0." and switches
        // skipping on; "end.htm" leaves it off.
        const char* lastPathOfFirstModule;
        const char* secondModuleLinks;
    };
    const Row rows[] = {
        {"0.end.htm", "<a href=\"B\\b.htm\">Bee</a> | "},
        {"end.htm", "Stray | <a href=\"B\\b.htm\">Bee</a> | "},
    };
    for (const Row& row : rows) {
        TestWindow t;
        t.module("A", DescriptorText(BookHeader("A", 2), {{"a.htm", "Aa", ""},
                                                          {row.lastPathOfFirstModule, "End", ""}}));
        // The name line is put in front of the book lines by hand, so "Stray" comes before B's
        // first "PathName". After "0.end.htm" it is dropped; "b.htm" then ends the skipping, so
        // Bee is linked in both rows.
        t.module("B", BookHeader("B", 1) + "FullName = Stray\r\n" +
                          DescriptorText("", {{"b.htm", "Bee", ""}}));
        t.start();

        const std::string section = SectionOf(t, contours::OtherBooks, kBookForm);
        const std::size_t at = section.find("<p>B <i>(1 книга)</i>\r\n<blockquote>");
        ASSERT_NE(at, std::string::npos) << section;
        EXPECT_EQ(section.substr(at + std::string("<p>B <i>(1 книга)</i>\r\n<blockquote>").size()),
                  std::string(row.secondModuleLinks) + "</blockquote></p>")
            << row.lastPathOfFirstModule;
    }
}

TEST(ReportContour, ArchiveLinksUseTheLowerCasedNameAsTargetAndText)
{
    TestWindow t;
    t.module("MyBible", DescriptorText(BibleHeader("Mine", 1), {}));
    // The name is put in lower case before it is encoded: the target holds the UTF-8 bytes of
    // "толк", D1 82 for its first letter, while the link's text shows the letters themselves.
    t.module("Толк", DescriptorText(BookHeader("Толк", 1), {}));
    t.dictionary("Strong.IDX", "Strong", 1);
    t.start();

    EXPECT_NE(SectionOf(t, contours::Bibles, kArchiveForm)
                  .find("<a href=\"mybible.zip\">mybible.zip</a></p>"),
              std::string::npos);
    EXPECT_NE(SectionOf(t, contours::OtherBooks, kArchiveForm)
                  .find("<a href=\"%D1%82%D0%BE%D0%BB%D0%BA.zip\">толк.zip</a></p>"),
              std::string::npos);
    EXPECT_EQ(SectionOf(t, contours::Dictionaries, kArchiveForm),
              "<h2>Словари</h2>\r\n<p>Strong <i>(1 слово)</i>&nbsp; &nbsp; &nbsp; &nbsp; "
              "<a href=\"strong.zip\">strong.zip</a></p>");
}

TEST(ReportContour, CategoryHeadingKeepsTheFourLeadingBlanks)
{
    TestWindow t;
    BuildSmallLibrary(t, true);
    t.start();

    EXPECT_EQ(SectionOf(t, 3, kArchiveForm),
              "<h2>    Толкования</h2>\r\n"
              "<p>Толковая Библия <i>(1 книга)</i>&nbsp; &nbsp; &nbsp; &nbsp; "
              "<a href=\"lopukhin.zip\">lopukhin.zip</a></p>");
}

// The head of an entry: the title, then whatever of testaments, book count and language there
// is, joined without a leading or trailing comma, and no parentheses when there is nothing.
struct HeadRow {
    // Also the suffix of the test's name, so GoogleTest needs it unique among the rows and made of
    // letters, digits and underscores.
    const char* name;
    // The whole descriptor of the module. The test also searches it for "Bible = Y" to find the
    // contour to report.
    std::string header;
    bool commentary;
    const char* head;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const HeadRow& row, std::ostream* out)
{
    *out << row.name;
}

class EntryHead : public ::testing::TestWithParam<HeadRow> {};

TEST_P(EntryHead, JoinsItsPartsWithoutStrayCommas)
{
    const HeadRow& row = GetParam();
    TestWindow t;
    t.module(row.commentary ? "Commentaries/M" : "M", row.header);
    t.start();
    // The folder decides before the header does. In the other order the row
    // BibleAmongCommentaries, whose header is that of a Bible, would be looked for among the
    // Bibles.
    const int contour =
        row.commentary ? contours::Commentaries(t.window().Combo1)
                       : (row.header.find("Bible = Y") != std::string::npos ? contours::Bibles
                                                                            : contours::OtherBooks);
    // The heading repeats the Combo1 entry as it stands. That holds only for names without markup
    // characters, because the report escapes them, as the category "A&B" further down shows.
    const std::string heading =
        "<h2>" + t.window().Combo1.entries[static_cast<std::size_t>(contour)] + "</h2>\r\n";
    EXPECT_EQ(
        SectionOf(t, contour, kArchiveForm),
        heading + "<p>" + row.head + "&nbsp; &nbsp; &nbsp; &nbsp; <a href=\"m.zip\">m.zip</a></p>");
}

// Testaments need "Bible = Y", so "OldTestament = Y" beside "Bible = N" shows nothing.
// Commentaries drop the book count, which leaves "(ВЗ, НЗ)" for the Bible among them and no
// parentheses for a commentary without a language. The counts also exercise the Russian endings:
// 21 книга, 2 and 3 книги, 66 книг. An empty title still leaves the blank before the parentheses.
INSTANTIATE_TEST_SUITE_P(
    ReportContour, EntryHead,
    ::testing::Values(HeadRow{"BibleWithLanguage", BibleHeader("Bib", 66, "Русский"), false,
                              "Bib <i>(ВЗ, НЗ, 66 книг, Русский)</i>"},
                      HeadRow{"EmptyTitle", BibleHeader("", 3), false, " <i>(ВЗ, НЗ, 3 книги)</i>"},
                      HeadRow{"OtherBookShowsNoTestaments", BookHeader("Oth", 21), false,
                              "Oth <i>(21 книга)</i>"},
                      HeadRow{"TestamentsOfANonBibleAreNotShown",
                              "BibleName = T\r\nBible = N\r\nOldTestament = Y\r\nBookQty = 2\r\n",
                              false, "T <i>(2 книги)</i>"},
                      HeadRow{"CommentaryWithLanguage", BookHeader("Com", 5, "Русский"), true,
                              "Com <i>(Русский)</i>"},
                      HeadRow{"CommentaryWithoutLanguage", BookHeader("Com", 5), true, "Com"},
                      HeadRow{"BibleAmongCommentaries", BibleHeader("Com", 5), true,
                              "Com <i>(ВЗ, НЗ)</i>"},
                      HeadRow{"EmptyLanguageValue", BookHeader("Oth", 2) + "// Language = \r\n",
                              false, "Oth <i>(2 книги)</i>"}),
    [](const ::testing::TestParamInfo<HeadRow>& info) { return std::string(info.param.name); });

TEST(ReportContour, TitlesNamesLanguagesAndValuesAreEscaped)
{
    TestWindow t;
    t.module("X", DescriptorText(BookHeader("<script>alert('x')</script> & \"Co\"", 1, "<b>Ру</b>"),
                                 {{"a.htm", "Fish & <Chips>", ""}}));
    t.tree.text("Dictionaries/D.idx", "A < B & C\r\nw\r\nd");
    t.start();

    EXPECT_EQ(SectionOf(t, contours::OtherBooks, kBookForm),
              "<h2>Другие книги</h2>\r\n"
              "<p>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;Co&quot; "
              "<i>(1 книга, &lt;b&gt;Ру&lt;/b&gt;)</i>\r\n"
              "<blockquote><a href=\"X\\a.htm\">Fish &amp; &lt;Chips&gt;</a> | </blockquote></p>");
    EXPECT_EQ(SectionOf(t, contours::Dictionaries, kBookForm),
              "<h2>Словари</h2>\r\n"
              "<p><a href=\"Dictionaries/D.htm\">A &lt; B &amp; C</a> <i>(1 слово)</i></p>");
}

TEST(ReportContour, CategoryNameInTheHeadingIsEscaped)
{
    TestWindow t;
    t.tree.text("categories.lst", "A&B\r\n");
    // The module names its category unescaped, between bars, and is still found under it: the name
    // is escaped for the heading, not for the matching.
    t.module("X", DescriptorText(BookHeader("X", 1, {}, "|A&B|"), {}));
    t.start();

    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // section begins and leaves the rest of the entry open.
    EXPECT_EQ(SectionOf(t, 3, kArchiveForm).rfind("<h2>    A&amp;B</h2>\r\n<p>X ", 0), 0u);
}

TEST(ReportContour, LinkTargetsArePercentEncodedUtf8AndKeepTheSeparators)
{
    TestWindow t;
    t.module("Мой модуль#1",
             DescriptorText(BookHeader("M", 1), {{"part 1/глава?2%.htm", "Глава", ""}}));
    t.start();

    // A bare "#" or "?" would end the path and begin a fragment or a query, and a bare "%" would
    // be read as the start of an escape, so they become %23, %3F and %25. The slash inside the
    // path and the backslash after the folder stay as separators.
    EXPECT_NE(SectionOf(t, contours::OtherBooks, kBookForm)
                  .find("<a href=\"%D0%9C%D0%BE%D0%B9%20%D0%BC%D0%BE%D0%B4%D1%83%D0%BB%D1%8C%231\\"
                        "part%201/%D0%B3%D0%BB%D0%B0%D0%B2%D0%B0%3F2%25.htm\">Глава</a> | "),
              std::string::npos);
}

TEST(ReportContour, EveryOpenedLinkIsClosed)
{
    // An empty name still closes its link; a book without the name line of its kind is
    // closed when the next book begins or the module ends.
    TestWindow t;
    // A Bible shows "ShortName", so the "FullName" of b.htm does not count: that link stays open
    // until c.htm begins and is then closed empty. The link of d.htm is closed by the end of the
    // module.
    t.module("Bib", BibleHeader("B", 3) +
                        "PathName = a.htm\r\nShortName = \r\n"
                        "PathName = b.htm\r\nFullName = Bee\r\n"
                        "PathName = c.htm\r\nShortName = C\r\n"
                        "PathName = d.htm\r\n");
    t.module("Oth", BookHeader("O", 1) + "PathName = a.htm\r\nFullName = \r\n");
    t.start();

    EXPECT_NE(
        SectionOf(t, contours::Bibles, kBookForm)
            .find("<blockquote><a href=\"Bib\\a.htm\"></a> | <a href=\"Bib\\b.htm\"></a> | "
                  "<a href=\"Bib\\c.htm\">C</a> | <a href=\"Bib\\d.htm\"></a> | </blockquote>"),
        std::string::npos);
    EXPECT_NE(SectionOf(t, contours::OtherBooks, kBookForm)
                  .find("<blockquote><a href=\"Oth\\a.htm\"></a> | </blockquote>"),
              std::string::npos);
}

TEST(ReportContour, ANameWithoutAnOpenLinkClosesNothing)
{
    // A name line before the first "PathName", and a second name of the same book, stand as
    // text: a closing tag there would close the enclosing block instead.
    TestWindow t;
    // "Zero" comes before any link is open. "A" takes the link of a.htm and closes it, so "Again"
    // finds none open and is written plain.
    t.module("Bib", BibleHeader("B", 1) +
                        "ShortName = Zero\r\n"
                        "PathName = a.htm\r\nShortName = A\r\nShortName = Again\r\n");
    t.start();

    EXPECT_NE(SectionOf(t, contours::Bibles, kBookForm)
                  .find("<blockquote>Zero | <a href=\"Bib\\a.htm\">A</a> | Again | </blockquote>"),
              std::string::npos);
}

TEST(ReportContour, DictionaryWithoutATitleLine_ShowsItsFileNameAndNoArticles)
{
    TestWindow t;
    // Each file lacks a title in its own way: no content, a read that fails, an empty first line.
    // The file name without its extension stands in. Only NoTitle still has a pair of lines after
    // the first, hence its count of 1.
    t.tree.file("Dictionaries/Empty.idx", "");
    t.tree.file("Dictionaries/Locked.idx", "Locked title\r\na\r\nb");
    t.tree.file("Dictionaries/NoTitle.idx", "\r\na\r\nb");
    t.fs.failPathsContaining(FaultyFileSystem::Op::Read, "Locked.idx");
    t.start();

    EXPECT_EQ(SectionOf(t, contours::Dictionaries, kBookForm),
              "<h2>Словари</h2>\r\n"
              "<p><a href=\"Dictionaries/Empty.htm\">Empty</a> <i>(0 слов)</i></p>"
              "<p><a href=\"Dictionaries/Locked.htm\">Locked</a> <i>(0 слов)</i></p>"
              "<p><a href=\"Dictionaries/NoTitle.htm\">NoTitle</a> <i>(1 слово)</i></p>");
}

TEST(ReportContour, ModuleWhoseDescriptorVanishedAfterListing_GivesAnEmptyEntry)
{
    TestWindow t;
    t.module("Gone", DescriptorText(BibleHeader("Gone", 1), {{"a.htm", "A", "A"}}));
    t.start();
    // SectionOf is not used because the fault has to come between its two steps: the module is
    // listed while its descriptor can be read, and the report then fails to read it.
    t.input().chooseContour(contours::Bibles);
    t.fs.failPathsContaining(FaultyFileSystem::Op::Read, "Gone");

    // The entry stays, with an empty title, a count of 0 and an empty blockquote that is still
    // closed. The testaments are gone, as they come from the descriptor.
    EXPECT_EQ(ReportContour(t.window(), contours::Bibles, kBookForm),
              "<h2>Библии</h2>\r\n<p> <i>(0 книг)</i>\r\n<blockquote></blockquote></p>");
}

TEST(ReportContour, ChangesNoList)
{
    TestWindow t;
    BuildSmallLibrary(t, false);
    t.start();
    t.input().chooseContour(contours::Bibles);
    const std::vector<std::string> installed = t.entries(0);
    const std::vector<std::string> reserve = t.entries(1);
    const int selected = t.window().List1[0].selected;

    ReportContour(t.window(), contours::Bibles, kBookForm);

    EXPECT_EQ(t.entries(0), installed);
    EXPECT_EQ(t.entries(1), reserve);
    EXPECT_EQ(t.window().List1[0].selected, selected);
}

}  // namespace
}  // namespace vmu::test
