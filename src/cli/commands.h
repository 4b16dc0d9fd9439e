#pragma once

#include <string>

#include "cli/memory_overlay_file_system.h"
#include "cli/run_command.h"

namespace vmu::cli {

/// What a command produced: its exit status, what goes to standard output, and the one-line
/// message for standard error when it did not succeed.
struct Outcome {
    int status = exit_status::Success;
    std::string output;
    std::string message;
};

inline Outcome Refusal(std::string message)
{
    return {exit_status::Refused, {}, std::move(message)};
}

/// Runs a change in memory first, so that one the window refuses leaves the disk as it is
/// (not even with the obsolete category lines that a listing repairs), then on the disk.
template <typename Attempt>
Outcome Rehearsed(Attempt attempt, const CommandRequest& request,
                  const CommandEnvironment& environment)
{
    {
        MemoryOverlayFileSystem scratch(environment.fs);
        Outcome rehearsal = attempt(scratch, request, environment);
        if (rehearsal.status != exit_status::Success) {
            return rehearsal;
        }
    }
    return attempt(environment.fs, request, environment);
}

class CommandWindow;

/// Selects the contour a report or pack request names: the help entry (every contour) for
/// none or "all". The reason when no contour goes by that name; empty text when chosen.
std::string ChooseRequestedContour(CommandWindow& window, const CommandRequest& request);

// Each command; the request has been checked against the command's usage.
Outcome ListCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome InfoCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome MoveCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome SearchCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome ReportCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome PackCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome CategoriesCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome SetCategoriesCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome SetLanguageCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome InstallCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome UndoCommand(const CommandRequest& request, const CommandEnvironment& environment);
Outcome RedoCommand(const CommandRequest& request, const CommandEnvironment& environment);

}  // namespace vmu::cli
