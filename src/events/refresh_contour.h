#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vmu {

class frmMain;

/// Why the shown contour cannot be listed again now; empty when it can. Nothing is listed
/// under the help entry (the help text, the title search results, which a listing would not
/// find again) and before the load; category editing is not listed under, so that its
/// unsaved ticks stay as they are.
std::string_view WhyNoRefresh(const frmMain& w);

/// Lists the shown contour again through the contour choice's listing and, when the entries
/// differ from those shown, shows them keeping the window as it was: the mode, the active
/// pane, the selected entry of each list by name (or the entry now at its place when it is
/// gone), and the row at the top of each list. A new selected entry of the active list goes
/// through the click handling (the info pane, a quick view following it); the info pane is
/// read again for an entry that stayed. Entries equal to those shown change nothing.
/// True when the lists changed; false also when WhyNoRefresh gives a reason.
bool RefreshContour(frmMain& w);

/// Forgets what was learnt of the descriptors at the paths a watch of the disk reported
/// changed: a module folder's, or the folder of a descriptor file.
void ForgetChanged(frmMain& w, const std::vector<std::string>& paths);

/// Ctrl+R: RefreshContour, refused with the reason where it cannot be done.
void RefreshByHand(frmMain& w);

}  // namespace vmu
