#pragma once


namespace vmu {

class frmMain;

/// F12: records the selected installed module in the host's user files and starts the host.
void LaunchHost(frmMain& w);

}  // namespace vmu
