#pragma once

namespace vmu {

class frmMain;

/// Ctrl+Z: takes back the last change vmu made to the library (a move, a save of categories,
/// a language, an edit of the category list), then lists the contour again.
void UndoChange(frmMain& w);
/// Ctrl+Shift+Z and Ctrl+Y: makes the last undone change again.
void RedoChange(frmMain& w);

}  // namespace vmu
