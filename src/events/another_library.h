#pragma once

namespace vmu {

class frmMain;

/// Ctrl+O: asks for another library with the chooser, which offers the recent ones that are
/// still folders (the open one left out), and opens the one chosen as the program's start
/// would, without a restart; it becomes the remembered library, the one left stays among the
/// recent. A cancel changes nothing. True when a library was opened.
bool ChooseAnotherLibrary(frmMain& w);

}  // namespace vmu
