#pragma once

#include <string>

namespace vmu {

/// The folder that holds the running program's file, in UTF-8, as the system gives it: no
/// separator at its end unless it is a drive's (or the file system's) root. Empty when the
/// system cannot tell.
std::string ProgramFolder();

/// The folder part of a program file's full path, by the rule of ProgramFolder: "C:\vmu.exe"
/// gives "C:\", "C:\Velmora\vmu.exe" gives "C:\Velmora", "/usr/bin/vmu" gives "/usr/bin".
std::string FolderOfProgramFile(const std::string& file);

/// The variable in which vmu tells the window program it hands over to its own folder.
inline constexpr const char* kProgramFolderVariable = "VMU_PROGRAM_FOLDER";

/// The folder of the program the user started: the one vmu handed over in
/// kProgramFolderVariable (which is then removed, so that no program started from here sees
/// it), else ProgramFolder().
std::string StartedProgramFolder();

}  // namespace vmu
