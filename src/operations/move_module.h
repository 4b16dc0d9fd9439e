#pragma once

namespace vmu {

class frmMain;

/// F6: moves the item selected in the active pane between installed and reserve, on disk and
/// in the lists; with entries of the active list marked, those (MoveMarkedModules).
void MoveModule(frmMain& w);

}  // namespace vmu
