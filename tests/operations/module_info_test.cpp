/*
 * Checks how a module's descriptor or a dictionary's index file becomes the one-line description
 * in the info pane. The first tests pass strings straight to the separate steps: agreeing a noun
 * with a count, reading a number, collecting the header keys and counting article lines. The later
 * ones put files into a TestWindow's tree, start the window and read the finished line from
 * ModuleInfo or Text1. ModuleInfo takes a list, 0 for installed and 1 for reserve, and describes
 * the entry selected there, so the selection has to be right before the call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "operations/module_info.h"
#include "support/test_window.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

// The 32-bit limits serve both tables: as counts that still need a noun, and as the values at
// which ReadNumber holds numbers that do not fit.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// ---- CountPhrase ----

struct PhraseRow {
    std::int32_t n;
    // The noun forms expected for this number, without the number itself; the test puts it in
    // front.
    const char* words;
    const char* books;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const PhraseRow& row, std::ostream* out)
{
    *out << row.n;
}

class CountPhraseRows : public ::testing::TestWithParam<PhraseRow> {};

// The second argument of CountPhrase picks the noun: 0 counts words, 1 counts books.
TEST_P(CountPhraseRows, AgreesTheNounWithTheNumber)
{
    const PhraseRow& row = GetParam();
    EXPECT_EQ(CountPhrase(row.n, 0), std::to_string(row.n) + " " + row.words);
    EXPECT_EQ(CountPhrase(row.n, 1), std::to_string(row.n) + " " + row.books);
}

// The last two digits decide. 11 to 14 take the form of 5, otherwise a last digit of 1 takes the
// singular and 2 to 4 the second form: 111 gives "слов" but 121 gives "слово". The sign does not
// matter, so -22 goes like 22. kMax ends in 47 and kMin in 48, and both take the form of 5; kMin
// also has no positive counterpart in 32 bits.
const PhraseRow kPhraseRows[] = {
    {0, "слов", "книг"},      {1, "слово", "книга"},   {2, "слова", "книги"},
    {3, "слова", "книги"},    {4, "слова", "книги"},   {5, "слов", "книг"},
    {7, "слов", "книг"},      {10, "слов", "книг"},    {11, "слов", "книг"},
    {12, "слов", "книг"},     {14, "слов", "книг"},    {19, "слов", "книг"},
    {20, "слов", "книг"},     {21, "слово", "книга"},  {22, "слова", "книги"},
    {24, "слова", "книги"},   {25, "слов", "книг"},    {30, "слов", "книг"},
    {100, "слов", "книг"},    {101, "слово", "книга"}, {111, "слов", "книг"},
    {112, "слов", "книг"},    {114, "слов", "книг"},   {121, "слово", "книга"},
    {1001, "слово", "книга"}, {1012, "слов", "книг"},  {kMax, "слов", "книг"},
    {-1, "слово", "книга"},   {-3, "слова", "книги"},  {-12, "слов", "книг"},
    {-22, "слова", "книги"},  {kMin, "слов", "книг"},
};

INSTANTIATE_TEST_SUITE_P(Numbers, CountPhraseRows, ::testing::ValuesIn(kPhraseRows),
                         [](const ::testing::TestParamInfo<PhraseRow>& info) {
                             const std::int32_t n = info.param.n;
                             // Test names may hold letters, digits and underscores but no minus
                             // sign, hence the word. The number is widened to 64 bits before it is
                             // negated because -kMin would overflow in 32.
                             return (n < 0 ? "Minus" + std::to_string(-static_cast<std::int64_t>(n))
                                           : std::to_string(n));
                         });

TEST(CountPhrase, GivesTheExamplesOfTheInfoPane)
{
    EXPECT_EQ(CountPhrase(12, 1), "12 книг");
    EXPECT_EQ(CountPhrase(22, 1), "22 книги");
    EXPECT_EQ(CountPhrase(21, 0), "21 слово");
    EXPECT_EQ(CountPhrase(111, 0), "111 слов");
    EXPECT_EQ(CountPhrase(0, 1), "0 книг");
}

// ---- ReadNumber: the BOOKQTY value ----

struct NumberRow {
    const char* value;
    std::int32_t number;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const NumberRow& row, std::ostream* out)
{
    *out << row.value;
}

class ReadNumberRows : public ::testing::TestWithParam<NumberRow> {};

// Reading stops at the first character that cannot continue the number, and a text with no number
// at its start gives 0. The value is streamed in quotes so that blanks show in a failure message.
TEST_P(ReadNumberRows, ReadsTheLeadingDecimalNumber)
{
    EXPECT_EQ(ReadNumber(GetParam().value), GetParam().number) << '"' << GetParam().value << '"';
}

const NumberRow kNumberRows[] = {
    {"66", 66},
    {"", 0},
    {"abc", 0},
    {"12abc", 12},
    {"1 2", 12},  // blanks inside the number are skipped
    {"  7  ", 7},
    {"-5", -5},  // negative: shown as written
    {"- 5", -5},
    {"+3", 3},
    {"2.5", 2},  // a half goes to the even neighbour
    {"3.5", 4},
    {"2.51", 3},
    {".5", 0},
    {"1.2.3", 1},
    {"1,5", 1},
    {"\t5", 0},  // only blanks are skipped, not tabs
    {"2147483647", kMax},
    {"2147483648", kMax},  // outside 32 bits: held at the limits
    {"99999999999999999999999", kMax},
    {"-2147483648", kMin},
    {"-99999999999", kMin},
};

// No name generator is given, so the rows are numbered in the test names and PrintTo shows which
// value failed.
INSTANTIATE_TEST_SUITE_P(Values, ReadNumberRows, ::testing::ValuesIn(kNumberRows));

// ---- DescribeModule ----

TEST(DescribeModule, ReadsTheHeaderOfABible)
{
    // "Apocrypha = N" must add nothing to Testaments. Each testament brings its own comma and
    // blank, so the field ends in ", " and the next part of the info line can be put straight
    // after it.
    const ModuleSummary s = DescribeModule(
        "BibleName = Sample Bible\r\nBible = Y\r\nOldTestament = Y\r\nNewTestament = Y\r\n"
        "Apocrypha = N\r\n// Language = Russian\r\nBookQty = 66\r\n");
    EXPECT_EQ(s.Title, "Sample Bible");
    EXPECT_EQ(s.BookCount, 66);
    EXPECT_EQ(s.Language, "Russian");
    EXPECT_TRUE(s.IsBible);
    EXPECT_EQ(s.Testaments, "ВЗ, НЗ, ");
}

// Keys are compared without regard to case and blanks around keys and values are trimmed, but the
// Cyrillic title keeps its capitals and inner blank. The flags take a small y as well as a capital
// one.
TEST(DescribeModule, TakesKeysInAnyLetterCaseWithBlanksButKeepsTheValuesAsWritten)
{
    const ModuleSummary s = DescribeModule(
        "  bIBLEnAME   =  Мой Заголовок  \r\nbible=y\r\n   oldtestament =y\r\nBOOKQTY=3\r\n"
        "// language = ру\r\n");
    EXPECT_EQ(s.Title, "Мой Заголовок");
    EXPECT_TRUE(s.IsBible);
    EXPECT_EQ(s.Testaments, "ВЗ, ");
    EXPECT_EQ(s.BookCount, 3);
    EXPECT_EQ(s.Language, "ру");
}

TEST(DescribeModule, EmptyOrKeylessTextGivesAnEmptySummary)
{
    // The last text has lines with an equals sign but an empty key, which must not be taken for
    // any field.
    for (const char* text : {"", "\r\n", "no keys here\r\nnone", "=\r\n= x"}) {
        const ModuleSummary s = DescribeModule(text);
        EXPECT_TRUE(s.Title.empty()) << text;
        EXPECT_EQ(s.BookCount, 0) << text;
        EXPECT_TRUE(s.Language.empty()) << text;
        EXPECT_FALSE(s.IsBible) << text;
        EXPECT_TRUE(s.Testaments.empty()) << text;
    }
}

// Repeated keys behave in three ways. Title and BookCount take the last value, Testaments grows
// with each Y in file order even when it repeats, and IsBible is not cleared by a later N.
TEST(DescribeModule, TestamentsAccumulateAndLaterKeysOverwrite)
{
    const ModuleSummary s = DescribeModule(
        "BibleName = First\r\nOldTestament = Y\r\nApocrypha = y\r\nOldTestament = Y\r\n"
        "BibleName = Second\r\nBookQty = 1\r\nBookQty = 2\r\nBible = Y\r\nBible = N\r\n");
    EXPECT_EQ(s.Testaments, "ВЗ, НК, ВЗ, ");
    EXPECT_EQ(s.Title, "Second");
    EXPECT_EQ(s.BookCount, 2);
    EXPECT_TRUE(s.IsBible);  // once set it stays
}

// The language line looks like a comment, so the key includes the slashes and one blank: none or
// two blanks make a different key. Blanks before the slashes do no harm, and the letter case is
// free.
TEST(DescribeModule, LanguageNeedsExactlyOneBlankAfterTheSlashes)
{
    EXPECT_EQ(DescribeModule("//Language = x\r\n").Language, "");
    EXPECT_EQ(DescribeModule("//  Language = x\r\n").Language, "");
    EXPECT_EQ(DescribeModule("  // LANGUAGE = x\r\n").Language, "x");
}

// The value ends at the second equals sign, so "5 = 6" is read as 5. That line also has no line
// break after it and is still read.
TEST(DescribeModule, KeepsOnlyTheValueUpToASecondEqualsSign)
{
    EXPECT_EQ(DescribeModule("BibleName = a = b\r\n").Title, "a");
    EXPECT_EQ(DescribeModule("BibleName = x\r\nBookQty = 5 = 6").BookCount, 5);
}

// ---- DictionaryArticleCount ----

TEST(DictionaryArticleCount, CountsPairsAfterTheTitleWithOrWithoutAFinalLineBreak)
{
    // The count is the number of lines after the title divided by two, rounded down: four lines
    // give 2, and a final line break adds an empty fifth line that changes nothing. Three lines
    // give 1. A title alone and an empty text both give 0 rather than a negative count.
    EXPECT_EQ(DictionaryArticleCount("T\r\na\r\n1\r\nb\r\n2"), 2);
    EXPECT_EQ(DictionaryArticleCount("T\r\na\r\n1\r\nb\r\n2\r\n"), 2);
    EXPECT_EQ(DictionaryArticleCount("T\r\na\r\n1\r\nb"), 1);  // odd number of article lines
    EXPECT_EQ(DictionaryArticleCount("Names\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6"), 3);
    EXPECT_EQ(DictionaryArticleCount("T"), 0);
    EXPECT_EQ(DictionaryArticleCount(""), 0);
}

// ---- ModuleInfo in the window ----

TEST(ModuleInfo, DescribesTheExamplesOfTheInfoPane)
{
    TestWindow t;
    t.tree.text("Dictionaries/names.idx", "Names\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6");
    t.module("Sample",
             "BibleName = Sample Bible\r\nBible = Y\r\nOldTestament = Y\r\nNewTestament = Y\r\n"
             "// Language = Russian\r\nBookQty = 66\r\n");
    t.module("Commentaries/Notes", "BibleName = Notes\r\nBookQty = 27\r\n");
    frmMain& w = t.start();
    // The dictionaries are shown right after the start with the first entry selected, so the line
    // is there before any click.
    EXPECT_EQ(w.Text1.text(), "Names, 3 слова");
    t.input().chooseContour(1);
    t.input().clickListEntry(0, 0);
    EXPECT_EQ(w.Text1.text(), "Sample Bible, ВЗ, НЗ, 66 книг (Russian)");
    // With no categories.lst the commentaries are contour 3; each test that adds categories finds
    // them further down.
    t.input().chooseContour(3);
    t.input().clickListEntry(0, 0);
    EXPECT_EQ(w.Text1.text(), "Notes, 27 книг");
}

// M has both descriptors and must count as installed and nothing else. M sorts before R, so if it
// were listed in the reserve too, the click on reserve entry 0 would describe M instead of R.
TEST(ModuleInfo, DescribesAReserveModuleFromItsInactiveDescriptor)
{
    TestWindow t;
    t.module("M", "BibleName = Installed\r\nBible = Y\r\nBookQty = 1\r\n");
    t.tree.text("M/velmora", "BibleName = Reserve\r\nBible = Y\r\nBookQty = 2\r\n");
    t.module("R", "BibleName = Only reserve\r\nBible = Y\r\nBookQty = 2\r\n", false);
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().clickListEntry(0, 0);
    EXPECT_EQ(w.Text1.text(), "Installed, 1 книга");
    t.input().clickListEntry(1, 0);
    EXPECT_EQ(w.Text1.text(), "Only reserve, 2 книги");
    EXPECT_EQ(ModuleInfo(w, 1), "Only reserve, 2 книги");
}

struct InfoRow {
    const char* name;
    // The descriptor text as it lies on disk, and below it the whole line expected from it.
    const char* descriptor;
    const char* info;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const InfoRow& row, std::ostream* out)
{
    *out << row.name;
}

class ModuleInfoRows : public ::testing::TestWithParam<InfoRow> {};

// The row's module is the one commentary, and choosing the contour selects it, so ModuleInfo can
// be called without a click. The count is asserted first because with an empty list every row
// would compare against "Нет данных".
TEST_P(ModuleInfoRows, WritesTheInfoLine)
{
    TestWindow t;
    t.module("Commentaries/M", GetParam().descriptor);
    frmMain& w = t.start();
    t.input().chooseContour(3);
    ASSERT_EQ(w.List1[0].count(), 1);
    EXPECT_EQ(ModuleInfo(w, 0), GetParam().info);
}

// The line is title, testaments, count and then the language in brackets. A missing title leaves
// the leading comma in ", 5 книг" and a missing count reads as 0; "Нет данных" comes when both are
// missing, even if a testament is set. An empty language leaves out the brackets. Testaments are
// shown even with "Bible = N".
const InfoRow kInfoRows[] = {
    {"NoBookQty", "BibleName = T\r\n", "T, 0 книг"},
    {"NoBibleName", "BookQty = 5\r\n", ", 5 книг"},
    {"NeitherTitleNorBooks", "Bible = Y\r\nOldTestament = Y\r\n", "Нет данных"},
    {"EmptyLanguage", "BibleName = T\r\nBookQty = 1\r\n// Language = \r\n", "T, 1 книга"},
    {"TestamentsWithoutBible", "BibleName = T\r\nBible = N\r\nNewTestament = Y\r\nBookQty = 2\r\n",
     "T, НЗ, 2 книги"},
    {"BookQtyNotANumber", "BibleName = T\r\nBookQty = many\r\n", "T, 0 книг"},
    {"BookQtyNegative", "BibleName = T\r\nBookQty = -3\r\n", "T, -3 книги"},
    {"BookQtyHuge", "BibleName = T\r\nBookQty = 123456789012\r\n", "T, 2147483647 книг"},
    {"BookQtyWithBlanks", "BibleName = T\r\nBookQty = 1 2\r\n", "T, 12 книг"},
    {"BookQtyHalves", "BibleName = T\r\nBookQty = 2.5\r\n", "T, 2 книги"},
    {"BookQtyHalfUp", "BibleName = T\r\nBookQty = 3.5\r\n", "T, 4 книги"},
    {"OddCaseAndBlanks", "  biblename=  x y \r\n booKqty =21\r\n  // LANGUAGE   =  de \r\n",
     "x y, 21 книга (de)"},
    {"ApocryphaTwice", "BibleName = T\r\nApocrypha = Y\r\nApocrypha = Y\r\nBookQty = 3\r\n",
     "T, НК, НК, 3 книги"},
};

INSTANTIATE_TEST_SUITE_P(Descriptors, ModuleInfoRows, ::testing::ValuesIn(kInfoRows),
                         [](const ::testing::TestParamInfo<InfoRow>& info) {
                             return std::string(info.param.name);
                         });

// The selection is set to -1 by hand, the value that means nothing is selected.
TEST(ModuleInfo, IsNoDataForAnEmptyListOrNoSelection)
{
    TestWindow t;
    t.dictionary("a.idx", "A", 1);
    frmMain& w = t.start();
    EXPECT_EQ(ModuleInfo(w, 1), "Нет данных");  // empty reserve list
    w.List1[0].selected = -1;
    EXPECT_EQ(ModuleInfo(w, 0), "Нет данных");
}

TEST(ModuleInfo, AnEmptyOrUnreadableDictionaryIsNoData)
{
    TestWindow t;
    t.tree.file("Dictionaries/empty.idx", "");
    t.tree.text("Dictionaries/title.idx", "Only title");
    t.tree.text("Dictionaries/unreadable.idx", "U\r\na\r\nb\r\n");
    frmMain& w = t.start();
    // The order is asserted because the selections below go by index.
    ASSERT_EQ(t.entries(0), (std::vector<std::string>{"empty.idx", "title.idx", "unreadable.idx"}));
    EXPECT_EQ(ModuleInfo(w, 0), "Нет данных");
    w.List1[0].selected = 1;
    EXPECT_EQ(ModuleInfo(w, 0), "Only title, 0 слов");
    w.List1[0].selected = 2;
    // The fault is set after the start, so the listing is not disturbed and the failing read is
    // the one ModuleInfo makes.
    t.fs.failPathsContaining(FaultyFileSystem::Op::Read, "unreadable");
    EXPECT_EQ(ModuleInfo(w, 0), "Нет данных");
}

TEST(ModuleInfo, ADictionaryWithAnOddNumberOfArticleLinesCountsWholePairs)
{
    TestWindow t;
    t.tree.text("Dictionaries/odd.idx", "Odd\r\na\r\n1\r\nb");
    // The final line break adds an empty last line, which completes the pair of "b".
    t.tree.text("Dictionaries/Temp/odd.idx", "Odd\r\na\r\n1\r\nb\r\n");
    frmMain& w = t.start();
    // Three lines follow the title in the installed file, which makes one whole pair; the reserve
    // file has four with the empty last one, which makes two.
    EXPECT_EQ(ModuleInfo(w, 0), "Odd, 1 слово");
    w.List1[1].selected = 0;
    EXPECT_EQ(ModuleInfo(w, 1), "Odd, 2 слова");
}

TEST(ModuleInfo, UnderTheHelpTextIsNoData)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    frmMain& w = t.start();
    t.input().chooseContour(1);
    t.input().press(keys::F1);
    // The Bibles stay in the lists under the help text, but name nothing there.
    ASSERT_EQ(t.entries(0), (std::vector<std::string>{"RST"}));
    // Selected by hand, so that the answer comes from the help mode and not from a missing
    // selection.
    w.List1[0].selected = 0;
    EXPECT_EQ(ModuleInfo(w, 0), "Нет данных");
}

TEST(ModuleInfo, SelectingAnEntryReadsOnlyThatItemsDescriptor)
{
    TestWindow t;
    for (int i = 0; i < 40; ++i) {
        // Numbers from 100 keep all names at three digits, so the order by name is the order by
        // number and entry 17 is M117 with the title T17.
        t.module("M" + std::to_string(100 + i),
                 TestWindow::descriptor("T" + std::to_string(i), true, i));
    }
    frmMain& w = t.start();
    t.input().chooseContour(1);
    ASSERT_EQ(w.List1[0].count(), 40);
    t.input().focus(Control::List0);
    // The counts are taken after the contour is listed, so the differences below belong to the
    // click alone: one descriptor read and no new listing. The writes are compared with zero
    // because nothing in this whole test may write.
    const int reads = t.fs.count(FaultyFileSystem::Op::Read);
    const int listings = t.fs.count(FaultyFileSystem::Op::List);
    t.input().clickListEntry(0, 17);
    EXPECT_EQ(w.Text1.text(), "T17, ВЗ, НЗ, 17 книг");
    EXPECT_EQ(t.fs.count(FaultyFileSystem::Op::Read) - reads, 1);
    EXPECT_EQ(t.fs.count(FaultyFileSystem::Op::List), listings);
    EXPECT_EQ(t.fs.count(FaultyFileSystem::Op::Write), 0);
}

}  // namespace
}  // namespace vmu::test
