#pragma once

namespace vmu {

class frmMain;

/// The click handling of a list: the info pane, and the side view following the entry.
void ListClick(frmMain& w, int list);
void ListDoubleClick(frmMain& w, int list);
/// A list got the focus: its title bold, its pane active, its first entry selected (in the
/// normal mode, unless the focus came with a selection to keep).
void ListGotFocus(frmMain& w, int list);
/// Text2 got the focus: its title bold in a side view.
void Text2GotFocus(frmMain& w);

}  // namespace vmu
