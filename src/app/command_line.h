#pragma once

namespace vmu::app {

/// Whether the program was started with a command (its first positional argument names one)
/// rather than for the window.
bool NamesCommand(int argc, char** argv);

/// Reads the command line, runs the command and returns the exit status. Only a core
/// application is created: a command opens no window and needs no display.
int RunCommandLine(int argc, char** argv);

}  // namespace vmu::app
