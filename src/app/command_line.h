#pragma once

namespace vmu::app {

/// Whether the program was started with a command (a first positional argument, which need
/// not name one) rather than for the window.
bool NamesCommand(int argc, char** argv);

/// Whether the program was asked for its help or its version (without a command).
bool AsksForHelpOrVersion(int argc, char** argv);

/// What a build without the window says when started without a command.
inline constexpr const char* kNoWindowBuilt =
    "vmu: в этой сборке нет окна, только команды: vmu --help";

/// Reads the command line, runs the command and returns the exit status. Standard C++ only: a
/// command opens no window, needs no display and no toolkit.
int RunCommandLine(int argc, char** argv);

}  // namespace vmu::app
