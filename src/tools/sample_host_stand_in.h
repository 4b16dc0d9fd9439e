#pragma once

// The host program of a sample library: a shell script in the executable's place that shows
// which module it was asked to open, so that starting the host can be tried end to end.

#include <string>
#include <string_view>

#include "tools/sample_folder_writer.h"

namespace vmu::sample {

/// The executable's name in the root, the one the window suggests when it first asks.
inline constexpr std::string_view kHostStandInName = "Velmora.exe";
/// The log beside it, one line for each start.
inline constexpr std::string_view kHostStandInLog = "velmora-stand-in.log";

/// Whether this platform can start a script under the executable's name: POSIX systems can,
/// Windows cannot, and gets none.
#ifdef _WIN32
inline constexpr bool kHostStandInPossible = false;
#else
inline constexpr bool kHostStandInPossible = true;
#endif

/// The text of the script. It reads the user file of the login that runs it, or, when that
/// login has none, the one of userName, the user the library is written for.
std::string hostStandInScript(const std::string& userName);

/// The script as an executable file in the root.
FolderJob hostStandIn(const std::string& root, const std::string& userName);

/// Text in single quotes for a POSIX shell, any byte but NUL kept as it is.
std::string shellQuoted(std::string_view text);

}  // namespace vmu::sample
