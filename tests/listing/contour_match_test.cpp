/*
 * Holds contour matching and listing to results worked out in a second way. MatchesContour runs
 * over awkward texts and is compared with a plain model that strips blanks, raises the letters a
 * to z and then searches for whole lines. ListModules is checked against exact lists for Cyrillic
 * categories, and ListContourEntries, which takes several contours in one call, has to give what
 * ListModules gives for each of them alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/text.h"
#include "listing/contour_listing.h"
#include "support/test_window.h"
#include "window/contours.h"

namespace vmu::test {
namespace {

// The membership rules written out plainly on the blank-free upper case copy of the text,
// to hold the matcher that works in place to the same answers.
std::string blankFreeUpper(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Only the blank is dropped. CR, blank, LF therefore closes up to a line break, while a
        // tab before the equals sign stays and spoils the key.
        if (c != ' ') {
            // Bytes outside a to z pass through unchanged, Cyrillic ones included.
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        }
    }
    return out;
}

bool expectedMatch(int contour, int outside, const std::string& text)
{
    const std::string upper = blankFreeUpper(text);
    if (contour == contours::Bibles) {
        // The line breaks belong to the pattern, so BIBLE=YES does not match, nor does a Bible
        // line that lacks a break before or after it.
        return text::contains(upper, "\r\nBIBLE=Y\r\n");
    }
    if (contour == contours::OtherBooks) {
        return text::contains(upper, "\r\nBIBLE=N\r\n");
    }
    // The number is passed in because it depends on how many categories there are. ASSERT_EQ
    // cannot be used in a function that returns a value.
    EXPECT_EQ(contour, outside);
    // A category key counts only with its equals sign: Categories alone or CategoriesX = 1 leaves
    // the text in this contour, while Categories = with nothing behind it takes it out.
    return text::contains(upper, "\r\nBIBLE=N\r\n") && !text::contains(upper, "\r\nCATHEGORIES=") &&
           !text::contains(upper, "\r\nCATEGORIES=");
}

TEST(MatchesContour, BlankFreeUpperCaseRulesHoldForTrickyTexts)
{
    TestWindow t;
    t.tree.text("categories.lst", "A\r\n");
    frmMain& w = t.start();
    const int outside = contours::OutsideCategories(w.Combo1);

    // The contours do not exclude each other: the text with both Bible = Y and Bible = N matches
    // all three that are tried.
    const std::vector<std::string> texts = {
        "",
        "Bible = Y",
        "Bible = Y\r\n",
        "\r\nBible = Y",
        "Name = X\r\nBible = Y\r\n",
        "Name = X\r\n b i b l e = y \r\n",
        "Name = X\r \n Bible=Y \r \n",
        "Name = X\r\nBible\t= Y\r\n",
        "Name = X\r\nBIBLE=YES\r\n",
        "Name = X\r\r\nBible = N\r\n",
        "Name = X\r\nBible = N\r\nCategories = |A|\r\n",
        "Name = X\r\nBible = N\r\n c a t h e g o r i e s = :A|\r\n",
        "Name = X\r\nBible = N\r\nCategories\r\n",
        "Name = X\r\nBible = N\r\nCategoriesX = 1\r\n",
        "Name = X\r\nБиблия = Y\r\nBible = n\r\n",
        "\r\n\r\n\r\nBible = N\r\n\r\n",
        "Name = X\r\nBible = N\r\nCategories =\r\n",
        "Name = X\r\nBible = Y\r\nBible = N\r\n",
        "Name\r\nBible = \r\n",
        std::string("Name = X\r\nBible = N\r\n") + std::string(1000, ' ') + "\r\n",
    };
    for (const std::string& descriptor : texts) {
        for (int contour : {contours::Bibles, contours::OtherBooks, outside}) {
            EXPECT_EQ(MatchesContour(w, contour, descriptor),
                      expectedMatch(contour, outside, descriptor))
                << "contour " << contour << ", text: " << descriptor;
        }
    }
}

TEST(ListModules, FindsCyrillicCategoriesInTheDescriptorsAndRepairsObsoleteLines)
{
    TestWindow t;
    t.tree.text("categories.lst", "Толкования\r\nЖития святых\r\n");
    t.module("Alpha", "BibleName = Альфа\r\nBible = N\r\nCategories = |Толкования|\r\n");
    t.module("Beta", "BibleName = Бета\r\nBible = N\r\nCathegories = :Толкования|\r\n", false);
    t.module("Gamma", "BibleName = Гамма\r\nBible = N\r\nCategories = |толкования|\r\n");
    t.module("Delta",
             "BibleName = Дельта\r\nBible = Y\r\nCategories = |Жития святых|Толкования|\r\n");
    t.module("Eps", "BibleName = Эпсилон\r\nBible = N\r\n");
    frmMain& w = t.start();

    // Delta is a Bible and is listed all the same, and its category counts although it is the
    // second one named. Gamma differs from the category in one letter's case and is left out.
    ListModules(w, 3);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Alpha", "Delta"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"Beta"}));
    EXPECT_EQ(t.tree.readText("Beta/velmora"),
              "BibleName = Бета\r\nBible = N\r\nCategories = |Толкования|\r\n");
    ListModules(w, 4);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Delta"}));
    // With two categories this is contour 5. Gamma is missing although its category is not in the
    // list, because having the key at all is enough.
    ListModules(w, contours::OutsideCategories(w.Combo1));
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Eps"}));
    EXPECT_TRUE(t.entries(1).empty());
    ListModules(w, contours::OtherBooks);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Alpha", "Eps", "Gamma"}));
    EXPECT_EQ(t.entries(1), (std::vector<std::string>{"Beta"}));
}

TEST(ListContourEntries, GivesEveryContourTheListsOfItsOwnListing)
{
    TestWindow t;
    t.tree.text("categories.lst", "Толкования\r\nЖития святых\r\n");
    t.module("Alpha", "BibleName = Альфа\r\nBible = N\r\nCategories = |Толкования|\r\n");
    t.module("Beta", "BibleName = Бета\r\nBible = N\r\nCathegories = :Толкования|\r\n", false);
    t.module("Gamma", "BibleName = Гамма\r\nBible = Y\r\nCategories = |Жития святых|\r\n");
    t.module("Delta", "BibleName = Дельта\r\nBible = Y\r\n", false);
    t.module("Eps", "BibleName = Эпсилон\r\nBible = N\r\n");
    t.module("Empty", "");
    // The installed descriptor of Zeta is empty, and the Bible line of its reserve one comes
    // first, with no line break before it, so none of the contours asked for takes it.
    t.module("Zeta", "Bible = N\r\n", false);
    t.tree.text("Zeta/velmora.ini", "");
    frmMain& w = t.start();

    const std::vector<int> all = {1, 2, 3, 4, contours::OutsideCategories(w.Combo1)};
    // Called before any ListModules, so this call meets the obsolete line of Beta itself and
    // cannot lean on an earlier repair.
    std::vector<ContourEntries> listed = ListContourEntries(w, all);
    ASSERT_EQ(listed.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        ListModules(w, all[i]);
        // Kept in locals, as the boxes are refilled below.
        const std::vector<std::string> installed = t.entries(0);
        const std::vector<std::string> reserve = t.entries(1);
        const std::string counts = w.Label1[0].caption + w.Label1[1].caption;
        // Each of the five contours has an installed module, so after clearing the box the entries
        // compared below can only come from ShowContourEntries.
        w.List1[0].clear();
        ShowContourEntries(w, std::move(listed[i]));
        EXPECT_EQ(t.entries(0), installed) << "contour " << all[i];
        EXPECT_EQ(t.entries(1), reserve) << "contour " << all[i];
        EXPECT_EQ(w.Label1[0].caption + w.Label1[1].caption, counts);
    }
    EXPECT_TRUE(ListContourEntries(w, {}).empty());
}

}  // namespace
}  // namespace vmu::test
