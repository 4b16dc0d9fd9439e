#pragma once

namespace vmu {

class frmMain;

/// F8: a Bible's language, or the category editing of another book. True when it stored a
/// new language in the selected module's descriptor, whose shown texts are then out of date.
bool EditCategories(frmMain& w);
/// The upper button in category editing: the ticked categories into the descriptor.
void SaveModuleCategories(frmMain& w);

}  // namespace vmu
