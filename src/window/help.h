#pragma once

namespace vmu {

class frmMain;

/// Help mode: the help entry of Combo1 selected and the help text over the whole list area.
void ShowHelp(frmMain& w);

}  // namespace vmu
