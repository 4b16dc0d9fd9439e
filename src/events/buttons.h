#pragma once

namespace vmu {

class frmMain;

/// The upper button, dispatched by the text of its caption.
void Command1Click(frmMain& w);
/// The lower button (Esc): leaves a view, or ends the program.
void Command2Click(frmMain& w);

}  // namespace vmu
