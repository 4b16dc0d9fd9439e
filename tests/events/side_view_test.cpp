/*
 * Edits the language of the selected Bible with F8 and checks that each place showing the
 * descriptor follows: the info pane, the side view when it is open, and the text that F12 records.
 * The input box is answered from a queue, so an answer must be pushed before the key is pressed. A
 * cancelled box must leave both texts unwritten.
 */
#include <gtest/gtest.h>

#include <string>

#include "launch/launch_host.h"
#include "library/code_page_1251.h"
#include "support/test_window.h"
#include "window/contours.h"
#include "window/keys.h"
#include "window/window_modes.h"

namespace vmu::test {
namespace {

const std::string kRussianInfo = "Синодальный, ВЗ, НЗ, 66 книг (Русский)";
const std::string kEnglishInfo = "Синодальный, ВЗ, НЗ, 66 книг (English)";

/// A Bible with a language, selected on the Bibles contour; the host's executable and the
/// user folder of "reader", for F12.
frmMain& StartOnTheBible(TestWindow& t)
{
    // The language stands in a comment line of the descriptor, and that line is what F8 rewrites.
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66, "// Language = Русский\r\n"));
    // Kjv goes to the reserve, which leaves Rst alone in list 0, in row 0.
    t.module("Kjv", TestWindow::descriptor("King James", true, 66), false);
    t.tree.file("Velmora.exe", "MZ");
    t.tree.dir("users/reader");
    t.settings.values["VMU/Common/ExeName"] = "Velmora.exe";
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    t.input().clickListEntry(0, 0);
    return w;
}

TEST(ShowChangedDescriptor, AfterALanguageEdit_TheInfoPaneShowsTheNewLanguage)
{
    TestWindow t;
    frmMain& w = StartOnTheBible(t);
    ASSERT_EQ(w.Text1.text(), kRussianInfo);
    t.dialogs.inputAnswers.push_back("English");
    t.input().press(keys::F8);

    EXPECT_EQ(w.Text1.text(), kEnglishInfo);
    EXPECT_EQ(w.Mode, WindowMode::Normal);
    EXPECT_FALSE(w.Text2.visible);
}

TEST(ShowChangedDescriptor, AfterALanguageEditInQuickView_TheViewShowsTheNewDescriptor)
{
    TestWindow t;
    frmMain& w = StartOnTheBible(t);
    t.input().press(keys::F3);
    ASSERT_TRUE(w.Text2.visible);
    // Makes sure that the old language was on view, so the later check shows a real change.
    ASSERT_NE(w.Text2.text().find("// Language = Русский\r\n"), std::string::npos);
    t.dialogs.inputAnswers.push_back("English");
    t.input().press(keys::F8);

    EXPECT_EQ(w.Text1.text(), kEnglishInfo);
    EXPECT_TRUE(w.Text2.visible);
    // Compared with the file on disk, so the view must hold what was really written.
    EXPECT_EQ(w.Text2.text(), t.tree.readText("Rst/velmora.ini"));
    EXPECT_NE(w.Text2.text().find("// Language = English\r\n"), std::string::npos);
    EXPECT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
}

TEST(ShowChangedDescriptor, F12AfterALanguageEdit_RecordsTheNewText)
{
    TestWindow t;
    StartOnTheBible(t);
    t.dialogs.inputAnswers.push_back("English");
    t.input().press(keys::F8);
    t.input().press(keys::F12);

    const std::string go = GoCommand("Rst", kEnglishInfo);
    // The file is compared as raw bytes, hence the encoding to code page 1251.
    EXPECT_EQ(t.tree.read("users/reader/velmora.ini"), CodePage1251::encode("LastAddress = " + go));
    EXPECT_EQ(t.tree.read("users/reader/viewtabs.cfg"), TabBlockBytes(go));
    EXPECT_EQ(t.shell.started.size(), 1u);
}

TEST(ShowChangedDescriptor, ACancelledLanguageBoxLeavesTheTextsAsTheyWere)
{
    TestWindow t;
    frmMain& w = StartOnTheBible(t);
    t.input().press(keys::F3);
    const std::uint64_t info = w.Text1.revision();
    const std::uint64_t view = w.Text2.revision();
    // An empty optional is the answer of a cancelled box.
    t.dialogs.inputAnswers.push_back(std::nullopt);
    t.input().press(keys::F8);

    // Revisions are compared instead of texts, because setting the same text again would also
    // count as a change.
    EXPECT_EQ(w.Text1.revision(), info);
    EXPECT_EQ(w.Text2.revision(), view);
}

}  // namespace
}  // namespace vmu::test
