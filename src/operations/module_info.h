#pragma once

#include <string>

#include "listing/module_summary.h"

namespace vmu {

class frmMain;

/// The one-line summary of the item selected in a list, for the info pane; after a line with
/// their number when entries of the list are marked.
std::string ModuleInfo(frmMain& w, int pane);

}  // namespace vmu
