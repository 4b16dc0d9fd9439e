/*
 * Checks where the controls of the main window end up after a resize and after dragging the
 * splitter between the two lists. The fixture starts a window before each test, the test calls the
 * window's handlers directly, and the rectangles are then read back from the controls. A drag is a
 * mouse-down, a move and a mouse-up; the lists follow only on release. A resize puts the splitter
 * back in the middle, so tests that drag set the size first.
 */
#include <gtest/gtest.h>

#include "support/test_window.h"
#include "window/layout.h"

namespace vmu::test {
namespace {

class Layout : public ::testing::Test {
protected:
    void SetUp() override { t.start(); }
    frmMain& w() { return t.window(); }
    void resize(int outerWidth, int clientWidth, int clientHeight)
    {
        // The client height is passed with 400 added as the outer height, so tests only choose the
        // three sizes that matter to them.
        w().onResize(outerWidth, clientHeight + 400, clientWidth, clientHeight);
    }
    TestWindow t;
};

TEST_F(Layout, ResizePlacesEveryControlFromTheBottomUp)
{
    resize(6120, 6000, 6000);
    // The splitter goes back to the middle: 6000 / 2 - 72 / 2.
    EXPECT_EQ(w().Splitter.grip.left, 2964);
    EXPECT_EQ(w().List1[0].rect, (Rect{0, 660, 2964, 6000 - 1485 - 660}));
    // Starts 40 right of the grip and is measured against the outer width 6120, not the client
    // width: 6120 - 2964 - 140 = 3016.
    EXPECT_EQ(w().List1[1].rect, (Rect{3004, 660, 6120 - 2964 - 140, 6000 - 1485 - 660}));
    EXPECT_EQ(w().Label1[0].rect.width, 2964);
    EXPECT_EQ(w().Label1[1].rect.left, 3024);
    EXPECT_EQ(w().Label1[1].rect.width, 6120 - 2964 - 180);
    EXPECT_EQ(w().Combo1.rect.width, 6120 - 120);
    // Stacked from the bottom without gaps: Command2 starts at 5625, Command1 at 5250 and Text1 at
    // 4515, where the lists end.
    EXPECT_EQ(w().Command2.rect, (Rect{0, 6000 - 375, 6000, 375}));
    EXPECT_EQ(w().Command1.rect, (Rect{0, 6000 - 750, 6000, 375}));
    EXPECT_EQ(w().Text1.rect, (Rect{0, 6000 - 1485, 6000, 735}));
    EXPECT_EQ(w().Splitter.grip.top, 660);
    EXPECT_EQ(w().Splitter.grip.height, w().List1[0].rect.height);
    // The right list ends 100 short of the outer width.
    EXPECT_EQ(w().List1[1].rect.left + w().List1[1].rect.width, 6120 - 100);
}

TEST_F(Layout, TooNarrowSpringsBackToTheMinimumWithTheSplitterAt1500)
{
    // Centring in a client width of 1880 would put the grip at 904, below its limit of 1500.
    resize(2000, 1880, 5000);
    EXPECT_EQ(w().OuterWidth, 3000);
    EXPECT_EQ(w().RequestedOuterWidth, 3000);
    EXPECT_EQ(w().Splitter.grip.left, 1500);
    EXPECT_EQ(w().List1[0].rect.width, 1500);
}

// One drag: pointerX is the pointer's position in the window, barLeft where the moving bar stops,
// and splitterAfterRelease where the grip settles.
struct DragRow {
    int pointerX;
    int barLeft;
    int splitterAfterRelease;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const DragRow& row, std::ostream* out)
{
    *out << row.pointerX;
}

// Takes the parameter through WithParamInterface because Layout already derives from Test;
// TestWithParam would bring in a second Test base.
class SplitterDrag : public Layout, public ::testing::WithParamInterface<DragRow> {};

TEST_P(SplitterDrag, BarStopsNearTheEdgesAndTheLayoutKeepsItsLimits)
{
    resize(6120, 6000, 6000);
    w().onSplitterMouseDown();
    EXPECT_TRUE(w().Splitter.barVisible);
    EXPECT_EQ(w().Splitter.bar.width, 75);
    // The handler expects an offset from the grip's left edge, so pointer 1200 with the grip at
    // 2964 is sent as -1764.
    w().onSplitterMouseMove(GetParam().pointerX - w().Splitter.grip.left);
    EXPECT_EQ(w().Splitter.bar.left, GetParam().barLeft);
    EXPECT_EQ(w().List1[0].rect.width, 2964) << "the lists do not move during the drag";
    w().onSplitterMouseUp();
    EXPECT_FALSE(w().Splitter.barVisible);
    EXPECT_FALSE(w().SplitterMoving);
    EXPECT_EQ(w().Splitter.grip.left, GetParam().splitterAfterRelease);
}

// Two limits apply: the bar stays 500 away from the edges, the released grip 1500, both counted
// from the outer width. Pointer 9000 gives a bar at 5620 and a grip at 4620, while 1200 is fine
// for the bar but settles at 1500.
INSTANTIATE_TEST_SUITE_P(Rows, SplitterDrag,
                         ::testing::Values(DragRow{0, 500, 1500}, DragRow{-300, 500, 1500},
                                           DragRow{9000, 6120 - 500, 6120 - 1500},
                                           DragRow{4000, 4000, 4000}, DragRow{1200, 1200, 1500}));

TEST_F(Layout, ResizeAfterADragCentresTheSplitterAgain)
{
    resize(6120, 6000, 6000);
    w().onSplitterMouseDown();
    // Moves the grip well off the middle, so that the second resize to the same size has something
    // to undo.
    w().onSplitterMouseMove(1000);
    w().onSplitterMouseUp();
    resize(6120, 6000, 6000);
    // The bar is now as wide as half the grip: 6000 / 2 - 75 / 2.
    EXPECT_EQ(w().Splitter.grip.left, 2963);
}

TEST_F(Layout, SideViewsFollowTheResize)
{
    resize(6120, 6000, 6000);
    t.input().press(keys::F1);
    resize(8120, 8000, 7000);
    // The help takes the full client width, from 360 down to the top of Command1 at 6250.
    EXPECT_EQ(w().Text2.rect, (Rect{0, 360, 8000, 7000 - 750 - 360}));
    EXPECT_EQ(w().Text2.background, ColourRole::ToolTip);

    t.input().press(keys::F10);
    t.dictionary("a.idx", "A", 1);
    t.input().chooseContour(0);
    t.input().focus(Control::List0);
    t.input().press(keys::F3);
    resize(6120, 6000, 6000);
    // Quick view of the installed pane lies over the reserve list.
    EXPECT_EQ(w().Text2.rect,
              (Rect{w().Label1[1].rect.left, 660, w().List1[1].rect.width, 6000 - 1485 - 660}));
    EXPECT_EQ(w().Label1[1].caption, "Просмотр");
    EXPECT_EQ(w().Command1.caption, "Закрыть (F10)");
    // The list under the quick view must not be a Tab stop.
    EXPECT_FALSE(w().List1[1].tabStop);
}

TEST_F(Layout, AVeryLowWindowKeepsTheListsLastHeight)
{
    resize(6120, 6000, 6000);
    const int height = w().List1[0].rect.height;
    // The usual sum would give 1000 - 1485 - 660 = -1145, so the height from the resize before is
    // kept, while the buttons still follow the bottom edge.
    resize(6120, 6000, 1000);
    EXPECT_EQ(w().List1[0].rect.height, height);
    EXPECT_EQ(w().Command2.rect.top, 1000 - 375);
}

}  // namespace
}  // namespace vmu::test
