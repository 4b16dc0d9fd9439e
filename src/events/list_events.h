#pragma once

#include <cstdint>
#include <string>

namespace vmu {

class frmMain;

/// The click handling of a list: the info pane, and the side view following the entry.
void ListClick(frmMain& w, int list);
void ListDoubleClick(frmMain& w, int list);
/// A list got the focus: its title bold, its pane active, its first entry selected (in the
/// normal mode, unless the focus came with a selection to keep).
void ListGotFocus(frmMain& w, int list);
/// Text typed into a list: the letters typed in a run (each within a second of the one
/// before) select the first entry that begins with them, letter case ignored and ё taken for
/// е, as a click on it would; letters that begin no entry leave the selection and are
/// refused with the reason.
void ListTyped(frmMain& w, int list, const std::string& text, std::uint64_t timeMs);
/// Text2 got the focus: its title bold in a side view.
void Text2GotFocus(frmMain& w);

}  // namespace vmu
