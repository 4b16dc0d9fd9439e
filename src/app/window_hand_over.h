#pragma once

#include <string>

namespace vmu::app {

/// Where the window program lies for a vmu in `programFolder`: installed, under
/// `../libexec/vmu/` (as configured), else beside it, as in the build tree, else where the
/// build installs it or the package does (for a copy of vmu placed in a Velmora tree). Empty
/// when none is there.
std::string WindowProgram(const std::string& programFolder);

/// Whether the arguments, with no command among them, are only the window's own options with
/// a request for the help or the version, which this program answers without the window.
/// Anything else (a wrong option too) is the window's to answer.
bool AsksTheWindowForHelpOrVersion(int argc, char** argv);

/// The window's help (its options, then the commands) or its version, as the window prints
/// them; the exit status.
int AnswerHelpOrVersion(int argc, char** argv);

/// Hands the process over to the window program with the same arguments, telling it the
/// folder of this program; returns only when that fails, with the exit status to end with.
int HandOverToTheWindow(int argc, char** argv);

}  // namespace vmu::app
