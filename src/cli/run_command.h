#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmu {

class IFileSystem;
class IUserInfo;
class ISettingsStore;

namespace cli {

/// Exit statuses of a command.
namespace exit_status {
inline constexpr int Success = 0;
/// The contour or item does not exist, or the window refused or failed the operation.
inline constexpr int Refused = 1;
/// The command line does not fit the command, or names a root folder that does not exist
/// (as for the window).
inline constexpr int UsageError = 2;
}  // namespace exit_status

/// One command as the command line gave it, options not yet checked against the command.
struct CommandRequest {
    std::string command;
    /// The arguments after the command name.
    std::vector<std::string> arguments;
    /// The library's root folder.
    std::string root;
    /// With no root: why none was found when no --root was given, the line said instead of
    /// the one about an empty --root.
    std::string noLibrary;
    bool json = false;
    std::optional<std::string> to;
    std::optional<std::string> in;
    /// --category: a category named by its name alone, in the place of the CONTOUR argument
    /// (of --in for search).
    std::optional<std::string> category;
    std::optional<std::string> form;
    std::optional<std::string> output;
    /// --replace: an install replaces an item of the same name.
    bool replace = false;
};

/// What a command takes from the machine; the dialogs, the shell, the beep and the hourglass
/// of the window it works are its own non-interactive ones.
struct CommandEnvironment {
    IFileSystem& fs;
    IUserInfo& user;
    /// Only read: no command changes a setting.
    ISettingsStore& settings;
    /// Where the warnings of the window's load go (a category list too long to offer whole),
    /// each once: they refuse nothing, and RunCommand prints them on standard error.
    std::vector<std::string>* notices = nullptr;
};

/// The --output that names standard output rather than a file.
inline constexpr const char* kStandardOutput = "-";

/// The names of the commands, in the order the help lists them.
const std::vector<std::string>& CommandNames();
bool IsCommandName(const std::string& name);
/// The command a mistyped name most likely meant; empty when none is near.
std::string ClosestCommandName(std::string_view name);

/// Writes a one-line message to err: "vmu: " and the text, its control characters shown as in
/// plain output (a line break in an argument, an escape sequence).
void WriteErrorLine(std::ostream& err, std::string_view text);

/// Runs a command on a window of the library opened with non-interactive dialogs, as a user
/// would work it, and writes what it shows to out (UTF-8) and a one-line message on failure
/// to err, after the notices of the window's load. Returns the exit status.
int RunCommand(const CommandRequest& request, std::ostream& out, std::ostream& err,
               const CommandEnvironment& environment);

}  // namespace cli
}  // namespace vmu
