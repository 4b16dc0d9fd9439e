#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/code_page_1251.h"
#include "operations/install_texts.h"
#include "platform/zip_reader.h"
#include "support/temp_tree.h"
#include "support/test_window.h"
#include "support/zip_bytes.h"
#include "window/contours.h"
#include "window/keys.h"
#include "window/window_modes.h"

namespace vmu::test {
namespace {

// The other-library tests have a ModeRow of their own; the unnamed namespace keeps the two types
// apart.
struct ModeRow {
    const char* name;
    std::function<void(TestWindow&)> enter;
};

void PrintTo(const ModeRow& row, std::ostream* out)
{
    *out << row.name;
}

class CtrlIFromMode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(CtrlIFromMode, InstallsTheChosenArchiveAndShowsTheModuleSelected)
{
    // Asked first, so a build without zip support skips the rows instead of failing them.
    if (!ZipArchivesSupported()) {
        GTEST_SKIP() << "this build reads no zip archives";
    }
    TestWindow t;
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    t.module("Pilgrim", TestWindow::descriptor("Путешествие", false, 1));
    t.dictionary("a.idx", "Alpha", 2);
    TempTree archives;
    // The archive holds raw bytes, so the descriptor text is put into code page 1251 here; the
    // folder part of the entry name, WEB, becomes the module's folder.
    archives.file("web.zip",
                  ZipBytes({{"WEB/velmora.ini", CodePage1251::encode(TestWindow::descriptor(
                                                    "World English", true, 66))}}));
    frmMain& w = t.start();
    GetParam().enter(t);
    t.dialogs.fileAnswers.push_back({archives.path("web.zip")});
    t.input().press(keys::CtrlI);
    EXPECT_TRUE(t.tree.exists("WEB/velmora.ini"));
    EXPECT_EQ(w.Contour(), contours::Bibles);
    EXPECT_TRUE(IsNormalMode(w));
    EXPECT_EQ(w.Pane, 0);
    // RST is in the same list, so the selection has to find the new module.
    EXPECT_EQ(w.List1[0].selectedText(), "WEB");
    EXPECT_EQ(t.beeper.beeps, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, CtrlIFromMode,
    ::testing::Values(ModeRow{"Normal", [](TestWindow&) {}},
                      ModeRow{"Bibles", [](TestWindow& t) { t.input().chooseContour(1); }},
                      ModeRow{"Help", [](TestWindow& t) { t.input().press(keys::F1); }},
                      ModeRow{"QuickView", [](TestWindow& t) { t.input().press(keys::F3); }}),
    [](const ::testing::TestParamInfo<ModeRow>& info) { return std::string(info.param.name); });

TEST(CtrlI, IsRefusedInCategoryEditingWithoutAChooser)
{
    TestWindow t;
    t.module("Pilgrim", TestWindow::descriptor("Путешествие", false, 1));
    t.tree.text("categories.lst", "История\r\n");
    t.start();
    t.input().chooseContour(contours::OtherBooks);
    t.input().focus(Control::List0);
    t.input().press(keys::F8);
    ASSERT_TRUE(IsCategoryEditing(t.window()));
    t.input().press(keys::CtrlI);
    EXPECT_EQ(t.beeper.beeps, 1);
    EXPECT_TRUE(t.dialogs.fileRequests.empty());
    EXPECT_TRUE(IsCategoryEditing(t.window()));
}

TEST(CtrlI, ACancelledChooserChangesNothing)
{
    TestWindow t;
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    t.start();
    const auto before = t.tree.snapshot();
    t.input().press(keys::CtrlI);
    // One request shows that the chooser did open, so the unchanged tree is the result of the
    // cancel and not of a refusal.
    EXPECT_EQ(t.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

}  // namespace
}  // namespace vmu::test
