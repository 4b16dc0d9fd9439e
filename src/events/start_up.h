#pragma once

#include <cstdint>
#include <string>

namespace vmu {

class frmMain;

/// The window's load: the caption naming the library, the user name, the migration of the old
/// category list file, the categories into Combo1 and lstCheck, the dictionaries listed, the normal
/// mode.
void StartUp(frmMain& w);

/// The window on another library without a restart: put back as created on root, then
/// loaded as at the program's start, and the installed list focused as at the first show.
/// Its size, its place and the splitter stay.
void StartUpOn(frmMain& w, std::string root);

/// The user name from what the system wrote into its buffer: blanks trimmed, cut at NUL.
std::string UserNameFromBuffer(const std::string& buffer);

/// Whether a text pane holds long texts, from the Windows version record: the NT family
/// (platform id 2) from major version 5 on.
bool LargeTextFromVersion(std::uint32_t platformId, std::uint32_t majorVersion);

/// Moves the obsolete "cathegories.lst" to "categories.lst". The old file is deleted only
/// when a new one exists (copied from it, or there already); false when the copy failed and
/// the old file was kept.
bool MigrateCategoryListFile(frmMain& w);

}  // namespace vmu
