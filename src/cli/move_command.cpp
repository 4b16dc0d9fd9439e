// move: what F6 does to an item, to each of the items named.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "cli/memory_overlay_file_system.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu::cli {
namespace {

/// A named item found in the lists: the name as given, as listed, and the list it leaves.
struct PlannedMove {
    std::string argument;
    std::string name;
    int from = 0;
};

/// Finds the item in its contour and the list it is to leave; the reason when it cannot move.
std::string PlanMove(CommandWindow& window, const CommandRequest& request, std::string& name,
                     ItemPlace& place, int& from)
{
    if (std::string error =
            ChooseContourAndItem(window, NamedContour(request, request.arguments[0]), name, place);
        !error.empty()) {
        return error;
    }
    from = place.index[0] >= 0 ? 0 : 1;
    if (request.to) {
        const int to = *request.to == "reserve" ? 1 : 0;
        from = 1 - to;
        if (place.index[from] < 0) {
            return to == 1 ? cli_texts::AlreadyInReserve(name) : cli_texts::AlreadyInstalled(name);
        }
    } else if (place.inBoth()) {
        return cli_texts::InBothLists(name);
    }
    return {};
}

/// F6 on one planned item; the reason when it did not move.
std::string MoveOne(CommandWindow& window, const CommandRequest& request, const PlannedMove& move)
{
    frmMain& w = window.window();
    std::string name = move.argument;
    ItemPlace place;
    int from = move.from;
    if (std::string error = PlanMove(window, request, name, place, from); !error.empty()) {
        return error;
    }
    const int beeps = window.beeper.beeps;
    const std::size_t warnings = window.dialogs.warnings.size();
    window.clickEntry(from, place.index[from]);
    window.press(keys::F6);
    if (window.beeper.beeps > beeps) {
        return cli_texts::MoveRefused(name);
    }
    if (window.dialogs.warnings.size() > warnings) {
        return OneLine(window.dialogs.warnings.back());
    }
    // A move that took place leaves the item selected in the other list, which is then the
    // active one.
    const int to = 1 - from;
    if (w.Pane != to || w.List1[to].selectedText() != name) {
        return cli_texts::NotMoved(name);
    }
    return {};
}

/// Checks every name before any of them moves, then moves them in the order given. The
/// failures past the first go to the notices, the last one is the outcome's message.
Outcome AttemptMoves(IFileSystem& fs, const CommandRequest& request,
                     const CommandEnvironment& environment)
{
    CommandWindow window(fs, environment, request.root);
    window.open();
    std::vector<PlannedMove> planned;
    for (std::size_t i = 1; i < request.arguments.size(); ++i) {
        PlannedMove move{request.arguments[i], request.arguments[i], 0};
        ItemPlace place;
        if (std::string error = PlanMove(window, request, move.name, place, move.from);
            !error.empty()) {
            return Refusal(std::move(error));
        }
        // A name given twice moves once.
        const bool again = std::any_of(planned.begin(), planned.end(),
                                       [&](const PlannedMove& p) { return p.name == move.name; });
        if (!again) {
            planned.push_back(std::move(move));
        }
    }

    Outcome outcome;
    std::vector<std::string> failures;
    for (const PlannedMove& move : planned) {
        if (std::string failure = MoveOne(window, request, move); !failure.empty()) {
            failures.push_back(std::move(failure));
        } else {
            outcome.output += cli_texts::Moved(move.name, move.from == 0) + "\n";
        }
    }
    if (!failures.empty()) {
        outcome.status = exit_status::Refused;
        outcome.message = failures.back();
        failures.pop_back();
        if (environment.notices != nullptr) {
            environment.notices->insert(environment.notices->end(), failures.begin(),
                                        failures.end());
        }
    }
    return outcome;
}

}  // namespace

Outcome MoveCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    // The rehearsal in memory checks all of the names, and refuses the whole command when any
    // of them would not move; only then do the items move on the disk.
    {
        MemoryOverlayFileSystem scratch(environment.fs);
        CommandEnvironment quiet = environment;
        std::vector<std::string> rehearsalNotices;
        quiet.notices = &rehearsalNotices;
        const Outcome rehearsal = AttemptMoves(scratch, request, quiet);
        if (rehearsal.status != exit_status::Success) {
            if (environment.notices != nullptr) {
                environment.notices->insert(environment.notices->end(), rehearsalNotices.begin(),
                                            rehearsalNotices.end());
            }
            return Refusal(rehearsal.message);
        }
    }
    return AttemptMoves(environment.fs, request, environment);
}

}  // namespace vmu::cli
