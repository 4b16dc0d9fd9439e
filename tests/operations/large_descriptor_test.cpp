#include <gtest/gtest.h>

#include <string>

#include "support/test_window.h"
#include "window/keys.h"

// A descriptor longer than the read limit: the window reads its start alone, describes and
// lists the module from it, says so, and never writes the file back from that start.

namespace vmu::test {
namespace {

constexpr std::size_t kLimit = 4096;

// The header a window reads, then lines enough to pass the limit several times over. The
// obsolete category line would be repaired in a descriptor read whole.
std::string HugeBible()
{
    std::string text =
        "BibleName = Огромная\r\nBible = Y\r\nOldTestament = Y\r\nNewTestament = N\r\n"
        "// Language = Русский\r\nCathegories = :a|\r\nBookQty = 39\r\n";
    while (text.size() < 5 * kLimit) {
        text += "PathName = " + std::string(50, 'x') + ".htm\r\n";
    }
    return text;
}

struct Huge {
    TestWindow t;
    std::string text = HugeBible();

    frmMain& start()
    {
        t.module("Big", text);
        t.descriptorLimit = kLimit;
        frmMain& w = t.start();
        t.input().chooseContour(1);
        t.input().clickListEntry(0, 0);
        return w;
    }
};

TEST(LargeDescriptor, IsListedAndDescribedFromItsStartWithANoteAndLeftAsItIs)
{
    Huge h;
    frmMain& w = h.start();
    EXPECT_EQ(h.t.entries(0), std::vector<std::string>{"Big"});
    EXPECT_EQ(w.Text1.text(),
              "Огромная, ВЗ, 39 книг (Русский) (файл описания слишком велик: прочитано начало)");
    EXPECT_LE(h.t.fs.largestRead(), kLimit);
    // Not repaired: the file would have been written from its start.
    EXPECT_EQ(h.t.tree.readText("Big/velmora.ini"), h.text);
}

TEST(LargeDescriptor, QuickViewShowsItsStartInWholeLinesAndSaysSo)
{
    Huge h;
    frmMain& w = h.start();
    h.t.input().press(keys::F3);
    const std::string shown = w.Text2.text();
    const std::string note =
        "\r\n\r\nФайл описания модуля слишком велик: показано только его начало.";
    ASSERT_GT(shown.size(), note.size());
    const std::string start = shown.substr(0, shown.size() - note.size());
    EXPECT_EQ(shown.substr(start.size()), note);
    EXPECT_EQ(h.text.substr(0, start.size()), start);
    EXPECT_EQ(start.substr(start.size() - 6), ".htm\r\n");
    EXPECT_LE(h.t.fs.largestRead(), kLimit);
}

TEST(LargeDescriptor, TheLanguageIsNotEditedAndTheUserIsToldWhy)
{
    Huge h;
    h.start();
    const auto before = h.t.tree.snapshot();
    h.t.dialogs.inputAnswers.push_back("Английский");
    h.t.input().press(keys::F8);
    EXPECT_TRUE(h.t.dialogs.inputs.empty());
    ASSERT_EQ(h.t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(h.t.dialogs.warnings[0].text,
              "Файл описания модуля слишком велик, чтобы изменить его здесь:\r\n" +
                  h.t.tree.path("Big/velmora.ini") + "\r\n\r\nФайл не изменён.");
    EXPECT_EQ(h.t.tree.snapshot(), before);
}

TEST(LargeDescriptor, CategoryEditingDoesNotOpenOnABook)
{
    TestWindow t;
    t.tree.text("categories.lst", "a\r\nb\r\n");
    std::string book = "BibleName = Книга\r\nBible = N\r\nCategories = |a|\r\n";
    while (book.size() < 3 * kLimit) {
        book += "PathName = " + std::string(50, 'y') + ".htm\r\n";
    }
    t.module("Book", book);
    t.descriptorLimit = kLimit;
    frmMain& w = t.start();
    t.input().chooseContour(2);
    t.input().clickListEntry(0, 0);
    t.input().press(keys::F8);
    EXPECT_FALSE(w.lstCheck.visible);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
    EXPECT_EQ(t.dialogs.warnings[0].title, "Категории");
    EXPECT_EQ(t.tree.readText("Book/velmora.ini"), book);
}

TEST(LargeDescriptor, MovesWithoutBeingRead)
{
    Huge h;
    h.start();
    h.t.input().press(keys::F6);
    EXPECT_FALSE(h.t.tree.exists("Big/velmora.ini"));
    EXPECT_EQ(h.t.tree.readText("Big/velmora"), h.text);
    EXPECT_LE(h.t.fs.largestRead(), kLimit);
}

}  // namespace
}  // namespace vmu::test
