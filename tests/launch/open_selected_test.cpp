#include <gtest/gtest.h>

#include "launch/open_selected.h"
#include "platform/path_join.h"
#include "support/test_window.h"
#include "window/contours.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

TEST(CutRight, DropsTheLastCharactersOrGivesEmptyText)
{
    // The count is in characters, not bytes: the six letters of "Жёлтый" take twelve bytes in
    // UTF-8, and cutting 2 leaves four whole letters. A count past the length, such as 4 from
    // "abc", gives empty text.
    const struct {
        std::string text;
        std::size_t n;
        std::string expected;
    } rows[] = {
        {"abc", 4, ""}, {"abc", 3, ""},        {"abc", 0, "abc"}, {"abcd", 1, "abc"},
        {"", 0, ""},    {"Жёлтый", 2, "Жёлт"}, {"Жёлтый", 6, ""}, {"abc.idx", 3, "abc."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CutRight(row.text, row.n), row.expected) << row.text << " by " << row.n;
    }
}

/// A library with installed and reserve items of every kind.
class OpenSelected : public ::testing::Test {
protected:
    OpenSelected()
    {
        t.dictionary("abc.idx", "Abc", 2);
        t.tree.text("Dictionaries/abc.htm", "<html></html>");
        // The last argument puts an item in reserve when it is false.
        t.dictionary("old.idx", "Old", 1, false);
        t.module("Sample", TestWindow::descriptor("Sample Bible", true, 66));
        t.module("Resting", TestWindow::descriptor("Resting Bible", true, 27), false);
        t.module("Commentaries/Notes", TestWindow::descriptor("Notes", false, 27));
        t.module("Commentaries/Later", TestWindow::descriptor("Later", false, 3), false);
    }

    /// A path below the root, "/" standing for the platform's separator.
    std::string root(const std::string& relative) const { return t.tree.path(relative); }

    /// F7, and what the shell was asked to open; no file may change on the way.
    std::vector<std::string> pressF7()
    {
        const auto before = t.tree.snapshot();
        t.input().press(keys::F7);
        EXPECT_EQ(t.tree.snapshot(), before);
        EXPECT_TRUE(t.shell.started.empty());
        // Nothing clears this list, so paths from earlier presses made directly through t.input()
        // stand before the one from this press.
        return t.shell.opened;
    }

    // The window is not started by the constructor, so that a test can still add folders or make
    // the shell fail beforehand.
    TestWindow t;
};

using Paths = std::vector<std::string>;

TEST_F(OpenSelected, AnInstalledDictionaryOpensItsPage)
{
    t.start();
    EXPECT_EQ(pressF7(), Paths{root("Dictionaries/abc.htm")});
}

TEST_F(OpenSelected, AReserveDictionaryOpensItsPageInTheInstalledFolder)
{
    t.start();
    // The first number chooses the list and the second the row, so this is the first reserve
    // entry.
    t.input().clickListEntry(1, 0);
    EXPECT_EQ(pressF7(), Paths{root("Dictionaries/old.htm")});
}

TEST_F(OpenSelected, AModuleOpensItsFolderInstalledOrReserve)
{
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.input().clickListEntry(0, 0);
    t.input().press(keys::F7);
    t.input().clickListEntry(1, 0);
    // Paths are compared as exact text, so the separator at the end of a folder matters.
    EXPECT_EQ(pressF7(), (Paths{root("Sample/"), root("Resting/")}));
}

TEST_F(OpenSelected, ACommentaryOpensItsFolderInsideCommentaries)
{
    frmMain& w = t.start();
    t.input().chooseContour(contours::Commentaries(w.Combo1));
    t.input().clickListEntry(0, 0);
    t.input().press(keys::F7);
    t.input().clickListEntry(1, 0);
    EXPECT_EQ(pressF7(), (Paths{root("Commentaries/Notes/"), root("Commentaries/Later/")}));
}

TEST_F(OpenSelected, HelpModeOpensTheRootFolder)
{
    t.start();
    t.input().chooseContour(contours::Bibles);
    t.input().press(keys::F1);
    EXPECT_EQ(pressF7(), Paths{t.tree.root()});
}

TEST_F(OpenSelected, ATitleSearchResultOpensTheFoundModulesFolder)
{
    frmMain& w = t.start();
    t.input().chooseContour(contours::Help(w.Combo1));
    // The lists as a title search leaves them: results in place of the help text.
    w.Text2.visible = false;
    // Results carry a backslash whatever the platform, while the path expected below uses the
    // platform's own separator.
    w.List1[0].assign({"Commentaries\\Notes", "Sample"});
    w.List1[1].assign({"Resting"});
    w.SearchResultsListed = true;
    t.input().clickListEntry(0, 0);
    t.input().press(keys::F7);
    t.input().clickListEntry(1, 0);
    t.input().press(keys::F7);
    // F1 lays the help text over the results again: the root folder, as the help says.
    t.input().press(keys::F1);
    EXPECT_EQ(pressF7(), (Paths{root("Commentaries/Notes/"), root("Resting/"), t.tree.root()}));
}

TEST_F(OpenSelected, NothingSelectedOpensTheFolderTheActiveListShows)
{
    t.tree.dir("Empty");
    frmMain& w = t.start();
    // After the start an entry is already selected, as the first test relies on, so the selection
    // is taken away by hand; -1 stands for none.
    w.List1[0].selected = -1;
    t.input().press(keys::F7);
    t.input().chooseContour(contours::Bibles);
    w.List1[0].selected = -1;
    // With nothing selected the Bibles list gives the root joined with an empty name, where help
    // mode gives the bare root.
    EXPECT_EQ(pressF7(), (Paths{root("Dictionaries/"), JoinPath(t.tree.root(), "")}));
}

TEST_F(OpenSelected, APathThatDoesNotOpenIsNamedWithTheReason)
{
    t.shell.openSucceeds = false;
    t.shell.failureReason = "нет такого файла";
    t.start();
    // The shell records the path even though opening fails, so the attempt itself can be checked
    // too.
    EXPECT_EQ(pressF7(), Paths{root("Dictionaries/abc.htm")});
    // This must stop the test on a mismatch, because the next lines read the first warning.
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].text, "Не удалось открыть:\n" + root("Dictionaries/abc.htm") +
                                              "\nПричина: нет такого файла");
    EXPECT_EQ(t.dialogs.warnings[0].title, "Открытие");
}

}  // namespace
}  // namespace vmu::test
