#pragma once

#include <string>

namespace vmu {

/// The folder of the user's own data that vmu keeps (the undo journals of the libraries):
/// VMU_DATA_DIR when set, else $XDG_DATA_HOME/vmu, else ~/.local/share/vmu; %LOCALAPPDATA%\vmu
/// on Windows. Made when missing; empty text when there is none to be had.
std::string UserDataFolder();

}  // namespace vmu
