#pragma once

namespace vmu {

class frmMain;

/// F6: moves the item selected in the active pane between installed and reserve, on disk and
/// in the lists.
void MoveModule(frmMain& w);

}  // namespace vmu
