// Module and dictionary names that are hard on whatever handles them: quotes, markup, format
// characters, dots, leading dashes, very long names, characters the code page cannot hold.
// Each is listed, described, moved and opened, and recorded for the host, exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "html_check.h"
#include "launch/launch_host.h"
#include "library/code_page_1251.h"
#include "library/text.h"
#include "platform/i_dialogs.h"
#include "platform/path_join.h"
#include "reliability_library.h"
#include "report/html_escape.h"
#include "window/contours.h"
#include "window/keys.h"

// These names are folder and file names on disk; most of them (quotes, "<", backslashes,
// trailing dots and blanks, line breaks) cannot exist on Windows at all, so the suite runs
// where they can.
#ifndef _WIN32

namespace vmu::test {
namespace {

struct BadName {
    const char* label;
    std::string name;
};

void PrintTo(const BadName& row, std::ostream* out)
{
    *out << row.label;
}

std::string Repeat(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

const std::vector<BadName>& AllBadNames()
{
    static const std::vector<BadName> names = {
        {"Quotes", "Кавычки \"двойные\" и 'одинарные'"},
        {"Markup", "<b>Жирный<i> & Co <!-- &amp;"},
        {"Percent", "100% %s %n %%"},
        {"Dots", "..Точки.."},
        {"LeadingDash", "-rf"},
        {"LeadingDashes", "--help"},
        {"Backslash", "C:\\Windows\\"},
        {"Blanks", " Пробел в начале и в конце "},
        {"Long", Repeat("x", 200) + "Long"},
        {"LongChinese", Repeat("書", 80)},
        {"Chinese", "聖經和合本"},
        {"Emoji", "📖 Библия 🙏"},
    };
    return names;
}

/// A library holding one Bible and one dictionary of the given name beside plain ones.
class BadNames : public ::testing::TestWithParam<BadName> {
protected:
    void SetUp() override
    {
        name = GetParam().name;
        BuildReliabilityLibrary(t);
        StoreHostName(t);
        t.module(name, TestWindow::descriptor("Заголовок", true, 66));
        t.dictionary(name + ".idx", "Словарь", 2);
        t.start();
    }

    /// Selects the entry of the name in a list of the contour; false when it is not listed.
    bool select(int contour, int list, const std::string& entry)
    {
        t.input().chooseContour(contour);
        const std::vector<std::string> entries = t.entries(list);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i] == entry) {
                t.input().clickListEntry(list, static_cast<int>(i));
                return true;
            }
        }
        return false;
    }

    bool listed(int list, const std::string& entry) const
    {
        const std::vector<std::string> entries = t.entries(list);
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }

    TestWindow t;
    std::string name;
};

TEST_P(BadNames, AModuleIsListedAndDescribedUnderItsExactName)
{
    ASSERT_TRUE(select(contours::Bibles, 0, name));
    EXPECT_EQ(t.window().Text1.text().rfind("Заголовок", 0), 0u) << t.window().Text1.text();
}

TEST_P(BadNames, AModuleMovesToReserveAndBack)
{
    ASSERT_TRUE(select(contours::Bibles, 0, name));

    t.input().press(keys::F6);
    EXPECT_TRUE(listed(1, name));
    EXPECT_TRUE(t.tree.exists(name + "/velmora"));
    EXPECT_FALSE(t.tree.exists(name + "/velmora.ini"));
    t.input().press(keys::F6);

    EXPECT_TRUE(listed(0, name));
    EXPECT_TRUE(t.tree.exists(name + "/velmora.ini"));
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

TEST_P(BadNames, ADictionaryMovesToReserveAndBack)
{
    const std::string bytes = t.tree.read("Dictionaries/" + name + ".idx");
    ASSERT_TRUE(select(contours::Dictionaries, 0, name + ".idx"));

    t.input().press(keys::F6);
    EXPECT_EQ(t.tree.read("Dictionaries/Temp/" + name + ".idx"), bytes);
    t.input().press(keys::F6);

    EXPECT_EQ(t.tree.read("Dictionaries/" + name + ".idx"), bytes);
    EXPECT_FALSE(t.tree.exists("Dictionaries/Temp/" + name + ".idx"));
    EXPECT_TRUE(t.dialogs.warnings.empty()) << t.dialogs.warnings.front().text;
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

TEST_P(BadNames, TheFolderTheDescriptorAndThePageAreOpenedByTheirFullPaths)
{
    ASSERT_TRUE(select(contours::Bibles, 0, name));
    t.input().press(keys::F7);
    t.input().press(keys::F4);
    ASSERT_TRUE(select(contours::Dictionaries, 0, name + ".idx"));
    t.input().press(keys::F7);

    // Full paths never begin with a dash, so no program takes one for an option.
    const std::string folder = JoinPath(t.tree.root(), name);
    std::vector<std::string> asked = t.shell.opened;
    for (const RecordingShell::Start& start : t.shell.started) {
        asked.insert(asked.end(), start.arguments.begin(), start.arguments.end());
    }
    std::sort(asked.begin(), asked.end());
    std::vector<std::string> expected = {
        JoinPath(folder, ""),
        JoinPath(folder, "velmora.ini"),
        JoinPath(JoinPath(t.tree.root(), "Dictionaries"), name + ".htm"),
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(asked, expected);
}

TEST_P(BadNames, TheLaunchRecordHoldsTheNameOnOneLineAndExactlyInTheTabList)
{
    ASSERT_TRUE(select(contours::Bibles, 0, name));
    const std::string go = GoCommand(name, t.window().Text1.text());

    t.input().press(keys::F12);

    EXPECT_TRUE(t.dialogs.warnings.empty());
    // The host's settings file is code page text: what it cannot hold reads back as "?".
    EXPECT_EQ(t.tree.read("users/reader/velmora.ini"), CodePage1251::encode("LastAddress = " + go));
    const std::string tabs = t.tree.read("users/reader/viewtabs.cfg");
    EXPECT_EQ(tabs, TabBlockBytes(go));
    EXPECT_NE(tabs.find(Utf16LeBytes(" " + name + " ")), std::string::npos);
    ASSERT_EQ(t.shell.started.size(), 1u);
    EXPECT_TRUE(t.shell.started[0].arguments.empty());
}

INSTANTIATE_TEST_SUITE_P(Names, BadNames, ::testing::ValuesIn(AllBadNames()),
                         [](const ::testing::TestParamInfo<BadName>& info) {
                             return std::string(info.param.label);
                         });

// ---- The contents page ----

/// Every bad name as a Bible with one book and as a dictionary; the page from the help entry.
std::string PageOfEveryBadName(bool AllBooks)
{
    TestWindow t;
    BuildReliabilityLibrary(t);
    for (const BadName& row : AllBadNames()) {
        t.module(row.name, TestWindow::descriptor(row.name, true, 1,
                                                  "PathName = 01.htm\r\nShortName = Быт\r\n"));
        t.dictionary(row.name + ".idx", row.name, 1);
    }
    t.start();
    t.input().chooseContour(t.window().Combo1.last());
    t.dialogs.questionAnswers.push_back(AllBooks ? IDialogs::Answer::Yes : IDialogs::Answer::No);
    t.input().press(keys::F2);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    return CodePage1251::decode(t.tree.read(AllBooks ? "index.html" : "index.htm"));
}

TEST(BadNamesInTheContentsPage, TheBookFormIsWellFormedAndLinksEveryNameExactly)
{
    const std::string page = PageOfEveryBadName(true);

    EXPECT_EQ(MalformedHtml(page), "");
    for (const BadName& row : AllBadNames()) {
        EXPECT_NE(page.find("<a href=\"" + UrlPath(row.name, false) + "\\01.htm\">Быт</a>"),
                  std::string::npos)
            << row.label;
        // The title comes from the index file, code page text: what it cannot hold is "?".
        const std::string title = CodePage1251::decode(CodePage1251::encode(row.name));
        EXPECT_NE(page.find("<a href=\"Dictionaries/" + UrlPath(row.name, false) + ".htm\">" +
                            HtmlText(title) + "</a>"),
                  std::string::npos)
            << row.label;
    }
}

TEST(BadNamesInTheContentsPage, TheArchiveFormIsWellFormedAndLinksEveryNameExactly)
{
    const std::string page = PageOfEveryBadName(false);

    EXPECT_EQ(MalformedHtml(page), "");
    for (const BadName& row : AllBadNames()) {
        const std::string lower = text::lower(row.name);
        EXPECT_NE(page.find("<a href=\"" + UrlPath(lower, false) + ".zip\">" + HtmlText(lower) +
                            ".zip</a>"),
                  std::string::npos)
            << row.label;
    }
}

TEST(MalformedHtml, FindsWhatWouldBreakThePage)
{
    EXPECT_EQ(MalformedHtml("<html><p>a &amp; b &#1071; &#x42F;</p><meta charset=\"x\"></html>"),
              "");
    for (const char* page :
         {"<p>a < b</p>", "<p>a > b</p>", "<p>a & b</p>", "<p>&amp</p>", "<p><b></p></b>", "<p>",
          "</p>", "<a href=\"a\"b\">x</a>", "<a href=\"a<b\">x</a>", "<a href=\"x>"}) {
        EXPECT_NE(MalformedHtml(page), "") << page;
    }
}

// ---- Line breaks in names ----

TEST(BadNamesWithLineBreaks, AFolderNameWithALineBreakIsNotWrittenIntoTheHostsFiles)
{
    // On Linux a folder name may hold a line break; written into the host's settings it
    // would add a line of its own.
    TestWindow t;
    BuildReliabilityLibrary(t);
    StoreHostName(t);
    const std::string name = "Evil\r\nExeName = other.exe";
    t.module(name, TestWindow::descriptor("Заголовок", true, 1));
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nLastAddress = go Rst\r\n");
    t.start();
    t.input().chooseContour(contours::Bibles);
    const std::vector<std::string> entries = t.entries(0);
    const auto at = std::find(entries.begin(), entries.end(), name);
    ASSERT_NE(at, entries.end());
    t.input().clickListEntry(0, static_cast<int>(at - entries.begin()));
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.shell.started.size(), 1u);
}

TEST(BadNamesWithLineBreaks, ATitleWithALoneLineFeedIsNotWrittenIntoTheHostsFiles)
{
    TestWindow t;
    BuildReliabilityLibrary(t);
    StoreHostName(t);
    t.module("Lf", TestWindow::descriptor("Заголовок\nLastAddress = go Rst", true, 1));
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.input().clickListEntry(0, 0);
    ASSERT_EQ(t.window().List1[0].selectedText(), "Lf");
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(t.dialogs.warnings.size(), 1u);
}

}  // namespace
}  // namespace vmu::test

#endif  // _WIN32
