#pragma once

#include <string>
#include <string_view>

namespace vmu {

class frmMain;

/// F12: records the selected installed module in the host's user files and starts the host,
/// through wine when it is a Windows program on another system.
/// Where there is no module to open (the dictionaries, the reserve pane, the help entry, an
/// installed list without a selected entry) it only asks for the executable's name and
/// stores it.
void LaunchHost(frmMain& w);

/// The answer of the input box as an executable's name: ".exe" appended unless the answer
/// already ends in ".exe" in any letter case.
std::string CompleteExeName(std::string_view answer);

/// The command that tells the host which module to open: "go", the module's folder name,
/// the fixed position "1 1 1 0", "$$$" and the module's information.
std::string GoCommand(std::string_view folderName, std::string_view info);

/// The tab the host is to open first, as the UTF-16LE bytes that go at the head of the tab
/// list: "+", the go command, "-------", "***", each ended by CR LF.
std::string TabBlockBytes(std::string_view goCommand);

/// UTF-8 text as UTF-16LE bytes, without a byte-order mark.
std::string Utf16LeBytes(std::string_view utf8);

}  // namespace vmu
