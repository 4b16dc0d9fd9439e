/*
 * Checks the module summary, the dictionary article count and the count phrases against slower
 * reference versions written here. ReferenceSummary works line by line with the general text
 * routines, and DescribeModule must give the same fields for a table of edge cases and for
 * thousands of generated descriptors. The other two are held against a count of split lines and a
 * noun form read off the printed number. A change of rule therefore has to be made in the
 * reference as well, or the comparison fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "library/key_lines.h"
#include "library/text.h"
#include "listing/module_summary.h"
#include "listing/summary_texts.h"

namespace vmu::test {
namespace {

// The summary as the general routines give it, line by line: every line split into a vector,
// each key upper-cased through the full case mapping. DescribeModule reads the bytes in place
// and must agree with it on every text.
bool referenceMayHoldKey(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    const std::string_view key = text::trimBlanks(line.substr(0, eq));
    // These are the lengths of the known keys: 5 for Bible, 7 for BookQty, 9 for BibleName and
    // Apocrypha, 11 for // Language and 12 for the two testaments. An empty key is turned away
    // here too, so front() below has a byte to return.
    if (key.size() != 5 && key.size() != 7 && key.size() != 9 && key.size() != 11 &&
        key.size() != 12) {
        return false;
    }
    for (char c : key) {
        // Such a key is rejected before SplitKeyValue upper-cases it, so what the case mapping
        // makes of these bytes cannot matter.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    const char c = key.front();
    // Upper-cases ASCII letters only; anything else, such as the slash of // Language, passes
    // unchanged.
    const char first = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return first == 'B' || first == 'A' || first == '/' || first == 'O' || first == 'N';
}

// A yes of the general routines, for a value whose bytes are all ASCII: a byte beyond it is
// never a yes, in UTF-8 (no such character has an ASCII upper case) or in the code page.
bool ReferenceYes(std::string_view line, const KeyValue& upper)
{
    // Looks at the value as written, before upper-casing, because the mapping could turn a
    // malformed sequence into a plain Y.
    for (const char c : SplitKeyValue(line, false).Value) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    // The whole value has to be Y or y: yes becomes YES and does not count.
    return upper.Value == "Y";
}

ModuleSummary ReferenceSummary(std::string_view descriptor)
{
    ModuleSummary summary;
    for (std::string_view line : text::splitLineViews(descriptor)) {
        if (!referenceMayHoldKey(line)) {
            continue;
        }
        // Keys are compared in upper case, but the title, language and number come from a second
        // split that keeps the value as written.
        const KeyValue upper = SplitKeyValue(line, true);
        const std::string& key = upper.Key;
        if (key == "BIBLENAME") {
            // A repeated key overwrites the title, and likewise the language and the book count,
            // so the last line wins.
            summary.Title = SplitKeyValue(line, false).Value;
        } else if (key == "// LANGUAGE") {
            summary.Language = SplitKeyValue(line, false).Value;
        } else if (key == "BOOKQTY") {
            summary.BookCount = ReadNumber(SplitKeyValue(line, false).Value);
        } else if (key == "BIBLE") {
            // A later line does not clear the flag: Bible = Y followed by Bible = N leaves it
            // true.
            summary.IsBible = summary.IsBible || ReferenceYes(line, upper);
        } else if (key == "OLDTESTAMENT" && ReferenceYes(line, upper)) {
            // Names are appended, so they follow the order of the descriptor's lines, and a
            // repeated OldTestament = Y adds its text twice.
            summary.Testaments += texts::OldTestament;
        } else if (key == "NEWTESTAMENT" && ReferenceYes(line, upper)) {
            summary.Testaments += texts::NewTestament;
        } else if (key == "APOCRYPHA" && ReferenceYes(line, upper)) {
            summary.Testaments += texts::Apocrypha;
        }
    }
    return summary;
}

// Each failure prints the whole descriptor, which matters for the generated texts, as they are
// written down nowhere.
void ExpectSame(const ModuleSummary& got, const ModuleSummary& want, std::string_view text)
{
    const std::string shown(text);
    EXPECT_EQ(got.Title, want.Title) << shown;
    EXPECT_EQ(got.Language, want.Language) << shown;
    EXPECT_EQ(got.BookCount, want.BookCount) << shown;
    EXPECT_EQ(got.IsBible, want.IsBible) << shown;
    EXPECT_EQ(got.Testaments, want.Testaments) << shown;
}

struct SummaryRow {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its
// contents.
void PrintTo(const SummaryRow& row, std::ostream* out)
{
    *out << row.name;
}

TEST(DescribeModule, CodePageBytesThatReadAsAnOverlongYAreNoYes)
{
    // "Б№" in code page 1251: a lenient UTF-8 reading would take it for "y".
    const ModuleSummary summary = DescribeModule("Bible = \xC1\xB9\r\nOldTestament = \xC1\xB9\r\n");
    // A decoder that accepts overlong forms would compute (0xC1 & 0x1F) << 6 | (0xB9 & 0x3F) =
    // 0x79, the letter y, and report a yes.
    EXPECT_FALSE(summary.IsBible);
    EXPECT_EQ(summary.Testaments, "");
}

class DescribeModuleRows : public ::testing::TestWithParam<SummaryRow> {};

TEST_P(DescribeModuleRows, GivesTheSummaryOfTheLineByLineReading)
{
    const SummaryRow& row = GetParam();
    ExpectSame(DescribeModule(row.text), ReferenceSummary(row.text), row.text);
}

// No expected values are written here, as each text goes through both readers. Many rows sit at
// the edge of a rule: tabs beside a key, a second equals sign, a lone CR or LF, a key one letter
// longer or shorter than a known one.
INSTANTIATE_TEST_SUITE_P(
    Rows, DescribeModuleRows,
    ::testing::Values(
        SummaryRow{"Empty", ""}, SummaryRow{"OnlyCrLf", "\r\n"},
        SummaryRow{"PlainBible",
                   "BibleName = B\r\nBible = Y\r\nOldTestament = Y\r\n"
                   "NewTestament = Y\r\nApocrypha = Y\r\nBookQty = 66\r\n"
                   "// Language = ru\r\n"},
        SummaryRow{"BlanksAroundKeysAndEquals", "   BibleName   =   T i t   \r\n  BookQty=  7 "},
        SummaryRow{"LowerCaseKeys",
                   "biblename=t\r\nbible=y\r\noldtestament=y\r\n"
                   "newtestament=y\r\napocrypha=y\r\nbookqty=3\r\n// language=x"},
        SummaryRow{"MixedCaseValuesOfYes", "Bible = yes\r\nOldTestament = y \r\nNewTestament=Y Y"},
        SummaryRow{"TabsAreNotBlanks", "\tBibleName = t\r\nBibleName\t= u\r\nBible =\tY\r\n"},
        SummaryRow{"NonAsciiInKeys", "Bib\xD0\xB5Name = t\r\n\xC1IBLE = Y\r\nBIBLE\xA0 = Y"},
        SummaryRow{"NonAsciiValues", "BibleName = \xCC\xEE\xE9\r\n// Language = \xF0\xF3\r\n"},
        SummaryRow{"OverlongLetterBeforeTheLineEnd", "Bible = \xC1\xB9 \r\nOldTestament=\xC1\xB9"},
        SummaryRow{"OverlongLettersOfThreeAndFourBytes",
                   "Bible = \xE0\x81\xB9 \r\nApocrypha = \xF0\x80\x81\xB9  \r\n"},
        SummaryRow{"CyrillicValuesNearYes", "Bible = \xD1\x83\r\nNewTestament = \xC3\x9D "},
        SummaryRow{"ValueWithEquals", "BibleName = a = b\r\nBookQty = 5 = 6\r\nBible = = Y"},
        SummaryRow{"MissingValues", "BibleName =\r\nBookQty=\r\n// Language =   \r\nBible="},
        SummaryRow{"NoEquals", "BibleName\r\nBible Y\r\nBookQty 4"},
        SummaryRow{"EmptyKeys", "= Y\r\n   = BIBLE\r\n=BibleName=x"},
        SummaryRow{"RepeatedKeys",
                   "BibleName = 1\r\nBibleName = 2\r\nBookQty = 1\r\nBookQty = x\r\n"
                   "Bible = Y\r\nBible = N\r\nOldTestament=Y\r\nOldTestament=Y\r\n"
                   "// Language = a\r\n// Language = \r\n"},
        SummaryRow{"BookQtyWithBlanksAndSigns",
                   "BookQty = - 1 2\r\nBookQty = +3 9.5\r\nBookQty = 2.5\r\nBookQty = +-4"},
        SummaryRow{"LanguageKeyBlanks", "//Language = a\r\n//  Language = b\r\n  // LANGUAGE = c"},
        SummaryRow{"CrWithoutLf", "BibleName = a\rBible = Y\r\nBookQty = 4\r"},
        SummaryRow{"LfWithoutCr", "BibleName = a\nBible = Y\n\r\nBookQty = 4\n"},
        SummaryRow{"NoFinalCrLf", "Bible = Y\r\nBibleName = last"},
        SummaryRow{"CrCrLf", "BibleName = a\r\r\nBible = Y\r\r\n"},
        SummaryRow{"KeysOfOtherLengths", "Bibles = Y\r\nBIB = Y\r\nBibleNames = x\r\nNewTest = Y"},
        SummaryRow{"KeysStartingLikeOthers",
                   "Abcdefghi = Y\r\nOldtestamenT = Y\r\nNEWTESTAMEN = Y"}));

// Descriptors made of the pieces that matter, in every mix: keys in any case with blanks,
// bytes outside ASCII, values with and without a second "=", every kind of line break.
std::string RandomDescriptor(std::mt19937& random)
{
    // Known keys are mixed with near misses, such as //Language without its blank, a tab after
    // Bible or Oldtestamen without its last letter, so that lines to be ignored turn up among
    // those to be read.
    static const std::vector<std::string> keys = {
        "BibleName",    "biblename",     " BIBLENAME ", "Bible",       "bIbLe",
        "BookQty",      " bookqty",      "// Language", "// LANGUAGE", "//Language",
        "OldTestament", "newtestament ", "Apocrypha",   "APOCRYPHA",   "Bib\xC5Name",
        "\xC1ible",     "PathName",      "FullName",    "ShortName",   "",
        "  ",           "ChapterQty",    "Alphabet",    "Bible\t",     "Nbible",
        "Oldtestamen"};
    // The lone blank gives a line with no equals sign unless the value brings one, and the double
    // sign puts an equals sign at the start of the value.
    static const std::vector<std::string> separators = {"=", " = ", "  =", "= ", "==", " "};
    static const std::vector<std::string> values = {"Y",
                                                    "y",
                                                    " Y ",
                                                    "N",
                                                    "",
                                                    "   ",
                                                    "yes",
                                                    "66",
                                                    " - 1 2",
                                                    "+3.5",
                                                    "2.5",
                                                    "x = y",
                                                    "=Y",
                                                    "\xD1\x83",
                                                    "\xC1\xB9 ",
                                                    "\xC1\xB9",
                                                    "\xE0\x81\xB9 ",
                                                    "\xCC\xEE\xE9 \xF2\xE8\xF2\xF3\xEB",
                                                    "Y\r",
                                                    "a\nb",
                                                    "\xD0"};
    // CR LF is entered three times among six, so about half of the draws give the regular break.
    static const std::vector<std::string> breaks = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\r\r\n"};
    std::string text;
    const int lines = std::uniform_int_distribution<int>(0, 12)(random);
    for (int i = 0; i < lines; ++i) {
        text += keys[random() % keys.size()];
        text += separators[random() % separators.size()];
        text += values[random() % values.size()];
        // The last line goes without a break about half of the time, so texts that end in the
        // middle of a line are covered.
        if (i + 1 < lines || random() % 2 == 0) {
            text += breaks[random() % breaks.size()];
        }
    }
    return text;
}

TEST(DescribeModule, AgreesWithTheLineByLineReadingOnGeneratedDescriptors)
{
    // The fixed seed makes the generator give the same sequence on each run, so a failing text can
    // be met again.
    std::mt19937 random(20261222);
    for (int n = 0; n < 4000; ++n) {
        const std::string text = RandomDescriptor(random);
        ExpectSame(DescribeModule(text), ReferenceSummary(text), text);
    }
}

struct ArticleRow {
    const char* index;
    std::int32_t articles;
};

class DictionaryArticleCountRows : public ::testing::TestWithParam<ArticleRow> {};

TEST_P(DictionaryArticleCountRows, CountsTwoLinesAnArticleAfterTheTitle)
{
    const ArticleRow& row = GetParam();
    EXPECT_EQ(DictionaryArticleCount(row.index), row.articles) << row.index;
    // The second check counts split lines. The cast comes before the subtraction, so zero lines
    // would give -1 / 2 = 0 instead of wrapping round as an unsigned size.
    EXPECT_EQ(DictionaryArticleCount(row.index),
              (static_cast<std::int32_t>(text::splitLineViews(row.index).size()) - 1) / 2);
}

// Lines end only at CR LF. Title, a, 1, b, 2 make 5 lines and (5 - 1) / 2 = 2, while a like text
// broken by lone CR or LF is one line and gives 0. A line left over without its pair is dropped by
// the division.
INSTANTIATE_TEST_SUITE_P(
    Rows, DictionaryArticleCountRows,
    ::testing::Values(ArticleRow{"", 0}, ArticleRow{"Title", 0}, ArticleRow{"Title\r\n", 0},
                      ArticleRow{"Title\r\na\r\n1", 1}, ArticleRow{"Title\r\na\r\n1\r\n", 1},
                      ArticleRow{"Title\r\na\r\n1\r\nb\r\n2", 2}, ArticleRow{"T\ra\r1\nb\n2", 0},
                      ArticleRow{"T\r\r\na\r\r\n1\r\n\r\n", 2}));

// The noun form read off the number's text: v is the number the last two characters of a
// blank and the number form.
std::string ReferenceCountPhrase(std::int32_t n, std::uint8_t kind)
{
    // The blank in front gives even a one-digit number two characters, so size() - 2 cannot wrap
    // below zero: 7 gives " 7" and v = 7, while 112 gives "12" and v = 12.
    const std::string digits = " " + std::to_string(n);
    // With a one-digit negative number the sign falls into the pair: -5 gives v = -5, outside the
    // range tested below, and the last digit decides.
    const int v = std::atoi(digits.substr(digits.size() - 2).c_str());
    const char last = digits.back();
    const bool books = kind != 0;
    const char* form;
    // The range catches the teens whatever their last digit, so 11 and 112 do not take the form
    // for one or for few. 5 and 6 lie outside it but are caught by the test on the last digit.
    if ((v >= 7 && v <= 20) || last == '0' || last >= '5') {
        form = books ? texts::BooksMany : texts::WordsMany;
    } else if (last == '1') {
        form = books ? texts::BookOne : texts::WordOne;
    } else {
        // What is left ends in 2, 3 or 4, such as 22 or 104; 12 to 14 went to the first branch.
        form = books ? texts::BooksFew : texts::WordsFew;
    }
    return std::to_string(n) + " " + form;
}

TEST(CountPhrase, AgreesWithTheFormReadOffTheNumbersText)
{
    std::vector<std::int32_t> numbers;
    // Covers every pair of last digits with both signs, from one digit to four.
    for (std::int32_t n = -1200; n <= 1200; ++n) {
        numbers.push_back(n);
    }
    // The minimum has no positive counterpart in 32 bits, so a routine that simply negates its
    // argument would go astray there. 1000011 and -1000012 put the teens at the end of longer
    // numbers.
    for (const std::int32_t n :
         {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min() + 1,
          std::numeric_limits<std::int32_t>::max(), 1000011, -1000012, 99999, -100000}) {
        numbers.push_back(n);
    }
    for (const std::int32_t n : numbers) {
        for (const std::uint8_t kind : {0, 1}) {
            EXPECT_EQ(CountPhrase(n, kind), ReferenceCountPhrase(n, kind)) << n;
        }
    }
}

}  // namespace
}  // namespace vmu::test
