#pragma once

namespace vmu {

class frmMain;

/// What choosing an entry of Combo1 does: back to the normal mode, the contour listed anew
/// (or the help shown), the focus passed on, the first installed entry selected.
void Combo1Click(frmMain& w);

}  // namespace vmu
