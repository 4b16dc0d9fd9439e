#pragma once

#include "platform/i_shell.h"

namespace vmu {

class frmMain;

/// F4 and a double click in a side view: opens the selected item's descriptor in the
/// system's text editor.
void EditDescriptor(frmMain& w, IShell::WindowStyle style);

}  // namespace vmu
