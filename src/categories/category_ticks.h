#pragma once

namespace vmu {

class frmMain;

/// In category editing: ticks the categories the selected module's descriptor names (an
/// obsolete category line is repaired on the way).
void TickCategories(frmMain& w);

}  // namespace vmu
