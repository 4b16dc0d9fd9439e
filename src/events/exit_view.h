#pragma once

namespace vmu {

class frmMain;

/// F10 and the close button of a view: back to the normal mode (from help, also to the first
/// contour), both lists shown with their counts.
void ExitViewMode(frmMain& w);

}  // namespace vmu
