#pragma once

namespace vmu {

class frmMain;

/// The window's key handling, which sees every key before the focused control does.
void HandleKeyDown(frmMain& w, int keyCode);

}  // namespace vmu
