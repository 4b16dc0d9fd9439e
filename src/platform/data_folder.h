#pragma once

#include <string>

namespace vmu {

/// The folder of the user's own data that vmu keeps (the undo journals of the libraries):
/// VMU_DATA_DIR when set, else $XDG_DATA_HOME/vmu, else ~/.local/share/vmu; %LOCALAPPDATA%\vmu
/// on Windows. Made when missing; empty text when there is none to be had.
std::string UserDataFolder();

#ifndef _WIN32
/// Whether the folder, made (mode 0700) when missing, is the user's own and writable: never
/// one that another user could have put there, nor a link to one.
bool OwnFolder(const std::string& folder);

/// The per-user folder of vmu: the one the override variable names when it is set (nothing
/// else then), else "vmu" in the folder the XDG variable names, else in ~/homeRelative; each
/// level made when missing. Empty text when it is not the user's own writable folder.
std::string OwnUserFolder(const char* overrideVariable, const char* xdgVariable,
                          const char* homeRelative);
#endif

}  // namespace vmu
