#pragma once

namespace vmu {

class frmMain;

/// F3, and a list entry chosen in a side view: the ticks of the module's categories in
/// category editing, else the quick view of its descriptor.
void ShowSideView(frmMain& w);

}  // namespace vmu
