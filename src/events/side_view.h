#pragma once

namespace vmu {

class frmMain;

/// F3, and a list entry chosen in a side view: the ticks of the module's categories in
/// category editing, else the quick view of its descriptor.
void ShowSideView(frmMain& w);

/// After the selected module's descriptor was changed: the info pane, and quick view when it
/// is open, show the descriptor as it is now (F12 records the info pane's text).
void ShowChangedDescriptor(frmMain& w);

}  // namespace vmu
