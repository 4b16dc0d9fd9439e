/*
 * Types letters into the Bibles list by calling onListTyped with an explicit time, so no test
 * waits on a clock. Letters close in time form one run, and the whole run is matched, regardless
 * of case, against the beginnings of the entries. The checks then read the selection, the info
 * text, the beeper and the side view.
 */
#include <gtest/gtest.h>

#include <string>

#include "events/list_texts.h"
#include "support/test_window.h"
#include "window/contours.h"
#include "window/keys.h"
#include "window/window_modes.h"

namespace vmu::test {
namespace {

/// Bibles Ёж, Ель, Kjv, Kol, Rst installed; the Bibles chosen, the first selected.
frmMain& StartOnBibles(TestWindow& t)
{
    for (const char* name : {"Kjv", "Kol", "Rst", "Ель", "Ёж"}) {
        t.module(name, TestWindow::descriptor(std::string("Библия ") + name, true, 66));
    }
    frmMain& w = t.start();
    t.input().chooseContour(contours::Bibles);
    t.input().focus(Control::List0);
    return w;
}

TEST(ListTyped, ALetterSelectsTheFirstEntryBeginningWithItAndShowsItsInfo)
{
    TestWindow t;
    frmMain& w = StartOnBibles(t);
    w.onListTyped(0, "r", 1000);
    EXPECT_EQ(w.List1[0].selectedText(), "Rst");
    EXPECT_NE(w.Text1.text().find("Библия Rst"), std::string::npos);
}

TEST(ListTyped, ARunOfLettersWithinASecondSelectsByTheWholeRun)
{
    TestWindow t;
    frmMain& w = StartOnBibles(t);
    w.onListTyped(0, "k", 1000);
    EXPECT_EQ(w.List1[0].selectedText(), "Kjv");
    // 900 after the "k", so the run is "ko", which passes over Kjv.
    w.onListTyped(0, "o", 1900);
    EXPECT_EQ(w.List1[0].selectedText(), "Kol");
    EXPECT_EQ(t.beeper.beeps, 0);
}

TEST(ListTyped, ALetterAfterAPauseStartsAgain)
{
    TestWindow t;
    frmMain& w = StartOnBibles(t);
    w.onListTyped(0, "k", 1000);
    // 1500 after the "k". Were the run still going, "kr" would begin no entry and Kjv would stay
    // selected.
    w.onListTyped(0, "r", 2500);
    EXPECT_EQ(w.List1[0].selectedText(), "Rst");
}

TEST(ListTyped, YeAndYoAreTheSameLetter)
{
    TestWindow t;
    frmMain& w = StartOnBibles(t);
    w.onListTyped(0, "е", 1000);
    w.onListTyped(0, "ж", 1100);
    EXPECT_EQ(w.List1[0].selectedText(), "Ёж");
    // 3900 after the last letter, so a new run begins. "Ёл" must find Ель, the reverse of "еж"
    // finding Ёж.
    w.onListTyped(0, "Ё", 5000);
    w.onListTyped(0, "л", 5100);
    EXPECT_EQ(w.List1[0].selectedText(), "Ель");
}

TEST(ListTyped, LettersThatBeginNoEntryKeepTheSelectionAndAreRefused)
{
    TestWindow t;
    frmMain& w = StartOnBibles(t);
    w.onListTyped(0, "k", 1000);
    w.onListTyped(0, "x", 1100);
    EXPECT_EQ(w.List1[0].selectedText(), "Kjv");
    EXPECT_EQ(t.beeper.beeps, 1);
    // The reason quotes the whole run, not just the letter that failed.
    EXPECT_EQ(w.RefusalReason, list_texts::NoEntryStartsWith("kx"));
}

TEST(ListTyped, InQuickViewTheViewFollowsTheEntryTypedTo)
{
    TestWindow t;
    frmMain& w = StartOnBibles(t);
    t.input().press(keys::F3);
    ASSERT_TRUE(IsSideView(w));
    w.onListTyped(0, "r", 1000);
    EXPECT_EQ(w.List1[0].selectedText(), "Rst");
    EXPECT_EQ(w.Text2.text(), t.tree.readText("Rst/velmora.ini"));
}

}  // namespace
}  // namespace vmu::test
