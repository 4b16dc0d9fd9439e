#pragma once

#include <string>
#include <vector>

#include "platform/i_shell.h"

namespace vmu {

/// The shell of the machine: programs are started from an argument list, never through a
/// command interpreter, and are not waited for; documents and folders go to the desktop's
/// default handler (xdg-open, or the "open" verb on Windows).
class SystemShell final : public IShell {
public:
    /// Done once the handler has started: whether it then manages to open the document is
    /// not waited for.
    ShellResult openDocument(const std::string& path) override;
    /// On POSIX the window style has no meaning and is ignored. A program name without a
    /// separator is looked for along PATH. A failure carries the system's reason: the file
    /// missing, not allowed to run, no program, the working folder not entered.
    ShellResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder, WindowStyle style) override;
};

/// One argument quoted for a Windows command line, so that the program's start-up code
/// splits it back into exactly this text.
std::string QuoteWindowsArgument(const std::string& argument);

/// The Windows command line of a program and its arguments, each quoted.
std::string WindowsCommandLine(const std::string& program,
                               const std::vector<std::string>& arguments);

}  // namespace vmu
