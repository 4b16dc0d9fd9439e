#pragma once

namespace vmu {

class frmMain;

// Marking entries of the active list for a move of several items (F6 then moves the marked
// ones). Marking is for the normal mode; elsewhere the keys are refused with their reason.

/// Insert: marks the selected entry, or unmarks it, and selects the next one.
void MarkSelected(frmMain& w);
/// Ctrl+A: marks every entry of the active list; when all are marked already, unmarks them.
/// With the focus in a text pane the keys are the pane's (its text is selected) and nothing
/// is marked.
void MarkAll(frmMain& w);
/// Ctrl+click (range false) toggles the mark of the entry clicked; Shift+click (range true)
/// marks the entries from the selected one to the entry clicked. Either selects that entry.
void MarkByClick(frmMain& w, int list, int index, bool range);

}  // namespace vmu
