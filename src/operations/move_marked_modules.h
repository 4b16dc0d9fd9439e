#pragma once

namespace vmu {

class frmMain;

/// F6 with entries marked in the active list: moves each marked item as F6 moves one, in list
/// order. The items that cannot move stay where they are and one warning names them; the
/// moved ones end marked in the other list, the first of them selected, so that F6 again
/// moves them back.
void MoveMarkedModules(frmMain& w);

}  // namespace vmu
