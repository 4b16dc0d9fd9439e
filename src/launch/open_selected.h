#pragma once


namespace vmu {

class frmMain;

/// F7: opens a dictionary's page, a module's folder, or the root folder from help mode.
void OpenSelected(frmMain& w);

}  // namespace vmu
