#pragma once

namespace vmu {

class frmMain;

/// F8: a Bible's language, or the category editing of another book.
void EditCategories(frmMain& w);
/// The upper button in category editing: the ticked categories into the descriptor.
void SaveModuleCategories(frmMain& w);

}  // namespace vmu
