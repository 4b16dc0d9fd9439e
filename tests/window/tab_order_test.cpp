/*
 * Checks how the focus travels between the controls and which button Enter and Esc stand for. Some
 * tests ask the tab-order functions directly about a window whose flags they set by hand; others
 * send whole key presses and look at the resulting focus, mode and pane. A control takes part only
 * while it is shown, and a list only while it is also a Tab stop. Side views change those flags,
 * so opening or closing one changes where Tab goes next.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/test_window.h"
#include "window/keys.h"
#include "window/tab_order.h"

namespace vmu::test {
namespace {

TEST(TabOrder, GoesRoundTheControlsBothWays)
{
    TestWindow t;
    frmMain& w = t.start();
    // Both are hidden after the start and would be passed over, so they are shown to make the walk
    // touch the whole of kTabOrder.
    w.Text2.visible = true;
    w.lstCheck.visible = true;
    Control at = Control::List0;
    // The last step has i equal to the size, and the remainder 0 checks the wrap back to the first
    // control.
    for (std::size_t i = 1; i <= kTabOrder.size(); ++i) {
        at = NextInTabOrder(w, at);
        EXPECT_EQ(at, kTabOrder[i % kTabOrder.size()]);
    }
    // The third argument turns the direction round, so going back from List0 wraps to the end of
    // the order.
    EXPECT_EQ(NextInTabOrder(w, Control::List0, true), Control::lstCheck);
    EXPECT_EQ(NextInTabOrder(w, Control::Combo1, true), Control::List1);
}

TEST(TabOrder, PassesOverHiddenControlsAndListsThatAreNoTabStop)
{
    TestWindow t;
    frmMain& w = t.start();
    ASSERT_FALSE(w.Text2.visible);
    ASSERT_FALSE(w.lstCheck.visible);
    EXPECT_EQ(NextInTabOrder(w, Control::Text1), Control::List0);
    EXPECT_EQ(NextInTabOrder(w, Control::List0, true), Control::Text1);
    // A list can be shown and still refuse the Tab focus, as the two checks below tell apart.
    w.List1[1].tabStop = false;
    EXPECT_TRUE(IsShown(w, Control::List1));
    EXPECT_FALSE(TakesTabFocus(w, Control::List1));
    EXPECT_EQ(NextInTabOrder(w, Control::List0), Control::Combo1);
    w.List1[0].visible = false;
    EXPECT_EQ(NextInTabOrder(w, Control::Text1), Control::Combo1);
}

TEST(TabOrder, StartsAtAnEndFromOutsideTheOrder)
{
    TestWindow t;
    frmMain& w = t.start();
    EXPECT_EQ(NextInTabOrder(w, Control::None), Control::List0);
    // The order ends with Text1 here because lstCheck is hidden.
    EXPECT_EQ(NextInTabOrder(w, Control::None, true), Control::Text1);
    EXPECT_FALSE(IsShown(w, Control::None));
}

TEST(TabOrder, EnterClicksTheDefaultButtonUnlessTheOtherHoldsTheFocus)
{
    // Esc means Command2 whatever has the focus, while Enter depends on it; Tab and Space stand
    // for no button.
    for (const Control focus : kTabOrder) {
        EXPECT_EQ(ButtonForKey(keys::Enter, focus),
                  focus == Control::Command2 ? Control::Command2 : Control::Command1);
        EXPECT_EQ(ButtonForKey(keys::Escape, focus), Control::Command2);
        EXPECT_EQ(ButtonForKey(keys::Tab, focus), Control::None);
        EXPECT_EQ(ButtonForKey(keys::Space, focus), Control::None);
    }
    EXPECT_EQ(ButtonForKey(keys::Enter, Control::None), Control::Command1);
}

// The toolkit delivers Enter and Esc to the window before its list is up, as it does with
// keys typed ahead of F9's own handling.
TEST(TabOrder, EnterReachingTheWindowWhileCombo1sListIsOpenChoosesTheContourAndMovesNothing)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
    frmMain& w = t.start();
    t.input().chooseContour(1);
    // An entry is selected, so an Enter taken for a click on Command1 would have something to
    // move, and the snapshot would show it.
    ASSERT_EQ(w.List1[0].selected, 0);
    const auto before = t.tree.snapshot();

    w.onKeyDown(keys::F9);
    // Only highlights a row in the open list; the contour is expected to change from 1 to 0 when
    // Enter accepts it.
    w.Combo1.selected = 0;
    // True means the key was used up, although here it closed the list and moved no files.
    EXPECT_TRUE(ClickButtonForKey(w, keys::Enter));
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_EQ(w.Contour(), 0);
    EXPECT_FALSE(w.Combo1.dropped);
    EXPECT_EQ(w.Focus, Control::Combo1);

    w.onKeyDown(keys::F9);
    // With the list open Esc only closes it; the window must not take it as a wish to close.
    EXPECT_TRUE(ClickButtonForKey(w, keys::Escape));
    EXPECT_FALSE(w.Combo1.dropped);
    EXPECT_FALSE(w.CloseRequested);
    EXPECT_EQ(t.tree.snapshot(), before);
}

TEST(TabOrder, TheFocusOfAHiddenControlGoesOnInTheTabOrder)
{
    TestWindow t;
    frmMain& w = t.start();
    ASSERT_EQ(w.Focus, Control::List0);
    // No value means the focus can stay where it is.
    EXPECT_EQ(FocusFallBack(w), std::nullopt);
    w.List1[0].visible = false;
    EXPECT_EQ(FocusFallBack(w), Control::List1);
    w.Focus = Control::Text2;
    // List0 is still hidden, so the focus of the hidden Text2 goes to List1 as well.
    EXPECT_EQ(FocusFallBack(w), Control::List1);
    w.Focus = Control::None;
    // Without a focused control there is nothing to pass on, unlike a Tab from None, which goes to
    // List0.
    EXPECT_EQ(FocusFallBack(w), std::nullopt);
}

TEST(TabOrder, EscFromQuickViewThenTabGoesToTheReserveList)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    // The last argument false puts the dictionary into the reserve pane.
    t.dictionary("c.idx", "Gamma", 3, false);
    frmMain& w = t.start();
    t.input().press(keys::F3);
    ASSERT_EQ(w.Mode, WindowMode::SideViewOfInstalled);
    t.input().press(keys::Escape);
    ASSERT_EQ(w.Mode, WindowMode::Normal);
    ASSERT_EQ(w.Focus, Control::List0);

    t.input().press(keys::Tab);

    // Closing the quick view has to make the reserve list a Tab stop again, or Tab would skip to
    // Combo1. Arriving there also switches the pane and shows the description of its entry.
    EXPECT_EQ(w.Focus, Control::List1);
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.List1[1].selectedText(), "c.idx");
    EXPECT_EQ(w.Text1.text(), "Gamma, 3 слова");
}

TEST(TabOrder, ATabInQuickViewPassesTheCoveredReserveListOnToTheCombo)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    t.dictionary("c.idx", "Gamma", 3, false);
    frmMain& w = t.start();
    t.input().press(keys::F3);
    t.input().press(keys::Tab);
    EXPECT_EQ(w.Focus, Control::Combo1);
    t.input().press(keys::Escape);
    // Esc leaves the focus where Tab had put it, so the next Tab goes on from Combo1 and not from
    // List0.
    EXPECT_EQ(w.Focus, Control::Combo1);
    t.input().press(keys::Tab);
    EXPECT_EQ(w.Focus, Control::Command2);
}

}  // namespace
}  // namespace vmu::test
