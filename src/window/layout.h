#pragma once

namespace vmu {

class frmMain;

/// The layout, in 1/1440 inch.
namespace layout {
inline constexpr int MinimumOuterWidth = 3000;
inline constexpr int SplitterMinimum = 1500;  // from either edge after a drag
inline constexpr int BarMargin = 500;         // how near an edge the bar may be dragged
}  // namespace layout

/// Places every control from the window's size and the splitter position x, which it clamps
/// (the caller's variable receives the clamped value).
void SizeControls(frmMain& w, float& x);
/// Lays out and shows Text2 for the current mode: over everything for help, over the
/// inactive list for quick view.
void LayoutViewMode(frmMain& w);
/// Lays out and shows the category check list over the inactive list.
void LayoutCategoryMode(frmMain& w);
/// The window was resized: minimum width, splitter back in the middle, everything placed.
void ResizeWindow(frmMain& w);
/// Places the controls as the window creates them.
void PlaceControlsAsCreated(frmMain& w);

void SplitterMouseDown(frmMain& w);
void SplitterMouseMove(frmMain& w, int x);
void SplitterMouseUp(frmMain& w);

}  // namespace vmu
