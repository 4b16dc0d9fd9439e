/*
 * Computes the rectangles of the window's controls and writes them into frmMain. A resize or the
 * release of the splitter yields one position x; SizeControls derives the two columns from it and
 * stacks the lower controls upwards from the bottom of the client area. Text2 and the check list
 * are placed last, because they copy rectangles computed just before. During a drag only the
 * splitter's bar moves, and the lists follow on release.
 */
#include "window/layout.h"

#include <cmath>
#include <cstdlib>

#include "window/captions.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

// Swaps the panes: |0 - 1| = 1 and |1 - 1| = 0. The result indexes List1 and Label1, so Pane has
// to be 0 or 1.
int inactivePane(const frmMain& w)
{
    return std::abs(static_cast<int>(w.Pane) - 1);
}

}  // namespace

void PlaceControlsAsCreated(frmMain& w)
{
    // ClientWidth is read below but not set here, so it must already hold its value.
    w.OuterWidth = 4650;
    w.OuterHeight = 5520;
    w.picTitles = {0, 0, w.ClientWidth, 660};
    w.Combo1.rect = {0, 0, 4095, 315};
    w.Label1[0].rect = {0, 360, 2010, 270};
    w.Label1[1].rect = {2040, 360, 2010, 270};
    w.List1[0].rect = {0, 650, 2010, 2985};
    w.List1[1].rect = {2040, 650, 2010, 2985};
    w.Splitter.grip = {1965, 705, 150, 2940};
    w.Splitter.bar = {4200, 720, 72, 3000};
    w.Splitter.barVisible = false;
    w.Text1.rect = {0, 3840, 4095, 735};
    w.Text1.background = ColourRole::ButtonFace;
    w.Text1.foreground = ColourRole::ButtonText;
    w.Command1.rect = {0, 4560, 4095, 375};
    w.Command2.rect = {0, 4920, 4095, 375};
    w.Text2.visible = false;
    w.lstCheck.visible = false;
}

void SizeControls(frmMain& w, float& x)
{
    const int W = w.OuterWidth;
    const int SW = w.ClientWidth;
    const int SH = w.ClientHeight;
    // The upper limit comes second and so wins when both cannot hold: at an outer width of 2800, x
    // first rises to 1500 and then drops to 1300.
    if (x < layout::SplitterMinimum) {
        x = layout::SplitterMinimum;
    }
    if (x > W - layout::SplitterMinimum) {
        x = static_cast<float>(W - layout::SplitterMinimum);
    }
    // Positions are whole units: a fraction of the splitter position is dropped on the way.
    const int xi = static_cast<int>(std::lround(x));
    w.picTitles.width = SW;
    w.List1[0].rect.width = xi;
    w.Splitter.grip.left = xi;
    w.List1[1].rect.left = xi + 40;
    // With W = 4650 and xi = 2000 the right list starts at 2040 and is 4650 - 2140 = 2510 wide, so
    // it ends at 4550, 100 short of the outer width.
    w.List1[1].rect.width = W - (w.List1[0].rect.width + 140);
    w.Label1[0].rect.width = w.List1[0].rect.width;
    w.Label1[1].rect.left = w.List1[1].rect.left + 20;
    w.Label1[1].rect.width = w.List1[1].rect.width - 40;
    w.List1[0].rect.top = w.picTitles.height;
    w.List1[1].rect.top = w.List1[0].rect.top;
    w.Combo1.rect.width = w.Label1[1].rect.left + w.Label1[1].rect.width;
    // From here the controls are placed bottom up: each top is taken from the control below it, so
    // the order of these lines matters.
    w.Command2.rect.top = SH - w.Command2.rect.height;
    w.Command2.rect.width = SW;
    w.Command1.rect.top = w.Command2.rect.top - w.Command1.rect.height;
    w.Command1.rect.width = SW;
    w.Text1.rect.top = w.Command1.rect.top - w.Text1.rect.height;
    w.Text1.rect.width = SW;
    // A window too low for the lists keeps their last valid height, as a refused placement would.
    const int listHeight = w.Text1.rect.top - w.List1[0].rect.top;
    if (listHeight >= 0) {
        w.List1[0].rect.height = listHeight;
        w.List1[1].rect.height = listHeight;
        w.Splitter.grip.top = w.List1[0].rect.top;
        w.Splitter.grip.height = listHeight;
    }
    if (w.Text2.visible) {
        LayoutViewMode(w);
    }
    if (IsCategoryEditing(w)) {
        LayoutCategoryMode(w);
    }
}

void LayoutViewMode(frmMain& w)
{
    const int o = inactivePane(w);
    if (IsFullView(w)) {
        w.Text2.rect.top = w.Label1[0].rect.top;
        w.Text2.rect.left = 0;
        w.Text2.rect.width = w.ClientWidth;
        // In a full view Text2 reaches down to Command1 and so covers Text1 too; beside a list it
        // stops above Text1.
        w.Text2.rect.height = w.Command1.rect.top - w.Text2.rect.top;
        w.Text2.background = ColourRole::ToolTip;
        w.Text2.foreground = ColourRole::ToolTipText;
    } else {
        w.Text2.rect.top = w.List1[0].rect.top;
        w.Text2.rect.left = w.Label1[o].rect.left;
        w.Text2.rect.width = w.List1[o].rect.width;
        w.Text2.rect.height = w.Text1.rect.top - w.Text2.rect.top;
        w.Text2.background = ColourRole::Window;
        w.Text2.foreground = ColourRole::WindowText;
        // The list under Text2 stays visible, so clearing tabStop is what keeps Tab from stopping
        // on it.
        w.List1[o].tabStop = false;
        w.Label1[o].caption = captions::QuickViewTitle;
    }
    w.Text2.visible = true;
    if (!IsNormalMode(w)) {
        w.Command1.caption = captions::Close;
    }
}

void LayoutCategoryMode(frmMain& w)
{
    const int o = inactivePane(w);
    w.lstCheck.rect.top = w.List1[0].rect.top;
    w.lstCheck.rect.left = w.Label1[o].rect.left;
    w.lstCheck.rect.width = w.List1[o].rect.width;
    w.lstCheck.rect.height = w.List1[o].rect.height;
    w.List1[o].tabStop = false;
    w.Label1[o].caption = captions::CategoriesTitle;
    w.lstCheck.visible = true;
}

void ResizeWindow(frmMain& w)
{
    if (w.OuterWidth < layout::MinimumOuterWidth) {
        // The frame's width is kept: 2900 outer and 2780 client give a border of 120, so the
        // client width becomes 2880.
        const int border = w.OuterWidth - w.ClientWidth;
        w.OuterWidth = layout::MinimumOuterWidth;
        w.ClientWidth = layout::MinimumOuterWidth - border;
        w.RequestedOuterWidth = layout::MinimumOuterWidth;
    }
    // Centres the bar by whole halves: a client width of 4530 and a bar of 72 give 2265 - 36 =
    // 2229.
    float x = static_cast<float>(static_cast<int>(std::lround(w.ClientWidth)) / 2 -
                                 static_cast<int>(std::lround(w.Splitter.bar.width)) / 2);
    SizeControls(w, x);
}

void SplitterMouseDown(frmMain& w)
{
    // The bar starts at the grip's place, so a press and release without a move keeps the split.
    w.Splitter.bar.left = w.Splitter.grip.left;
    w.Splitter.bar.top = w.Splitter.grip.top;
    w.Splitter.bar.width = w.Splitter.grip.width / 2;
    w.Splitter.bar.height = w.Splitter.grip.height - 20;
    w.Splitter.barVisible = true;
    w.SplitterMoving = true;
}

void SplitterMouseMove(frmMain& w, int x)
{
    if (!w.SplitterMoving) {
        return;
    }
    // The grip stays put until the release, so x is added to a fixed origin and moves do not add
    // up.
    const int p = w.Splitter.grip.left + x;
    if (p < layout::BarMargin) {
        w.Splitter.bar.left = layout::BarMargin;
    } else if (p > w.OuterWidth - layout::BarMargin) {
        w.Splitter.bar.left = w.OuterWidth - layout::BarMargin;
    } else {
        w.Splitter.bar.left = p;
    }
}

void SplitterMouseUp(frmMain& w)
{
    // The bar may go nearer an edge than the split may: dropped at 600, it is raised to 1500 by
    // SizeControls.
    float x = static_cast<float>(w.Splitter.bar.left);
    SizeControls(w, x);
    w.Splitter.barVisible = false;
    w.SplitterMoving = false;
}

}  // namespace vmu
