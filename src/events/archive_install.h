#pragma once

#include <string>
#include <vector>

namespace vmu {

class frmMain;

/// Ctrl+I: the file chooser for zip archives, whose modules and dictionaries are installed
/// into the state of the active list.
void InstallChosenArchives(frmMain& w);
/// Files dropped on a list: those that are zip archives are installed into that list's state.
void InstallDroppedArchives(frmMain& w, int list, const std::vector<std::string>& paths);

}  // namespace vmu
