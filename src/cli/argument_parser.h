#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run_command.h"

namespace vmu::cli {

/// What a command line asks for, read from its arguments as bytes: names, contour texts and
/// paths reach the command exactly as given, whatever their encoding.
struct ParsedArguments {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    /// The command with its arguments and options; its root is left empty.
    CommandRequest request;
    /// --root as given (the last one when it is given more than once).
    std::optional<std::string> root;
    /// Why the line is refused, for UsageError: one line without the program's name.
    std::string error;
};

/// Reads the arguments after the program's name. Options may stand anywhere: long ones with
/// their value after them or after "=", "-h" alone or among other one-letter options; "--"
/// makes every argument after it a positional one, as is a lone "-".
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

/// The first positional argument (the command's place), if any; arguments as for
/// ParseArguments.
std::optional<std::string> FirstPositional(const std::vector<std::string>& arguments);

/// Whether the first positional argument names a command (the program is then run without
/// its window); arguments as for ParseArguments.
bool NamesCommand(const std::vector<std::string>& arguments);

}  // namespace vmu::cli
