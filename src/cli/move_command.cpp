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

/// A named item found in the lists: the name as given, as listed, its contour and the list it
/// leaves.
struct PlannedMove {
    std::string argument;
    std::string name;
    int contour = 0;
    int from = 0;
};

/// Finds the item in its contour and the list it is to leave; the reason when it cannot move.
std::string PlanMove(CommandWindow& window, const CommandRequest& request, PlannedMove& move,
                     ItemPlace& place)
{
    move.name = move.argument;
    if (std::string error = ChooseContourAndItem(
            window, NamedContour(request, request.arguments[0]), move.name, place);
        !error.empty()) {
        return error;
    }
    move.contour = window.window().Contour();
    move.from = place.index[0] >= 0 ? 0 : 1;
    if (request.to) {
        const int to = *request.to == "reserve" ? 1 : 0;
        move.from = 1 - to;
        if (place.index[move.from] < 0) {
            return to == 1 ? cli_texts::AlreadyInReserve(move.name)
                           : cli_texts::AlreadyInstalled(move.name);
        }
    } else if (place.inBoth()) {
        return cli_texts::InBothLists(move.name);
    }
    return {};
}

/// The line of a warning that names the item, else empty text.
std::string LineNaming(const std::string& warning, const std::string& name)
{
    const std::string quoted = "«" + name + "»";
    std::size_t start = 0;
    while (start <= warning.size()) {
        const std::size_t end = std::min(warning.find('\n', start), warning.size());
        const std::string line = warning.substr(start, end - start);
        if (line.find(quoted) != std::string::npos) {
            return OneLine(line);
        }
        start = end + 1;
    }
    return {};
}

/// Moves the items of one contour that leave the same list: one by F6 on its entry, several by
/// marking their entries and F6 once. Returns, for each item, the reason it did not move, or
/// empty text.
std::vector<std::string> MoveGroup(CommandWindow& window, const CommandRequest& request,
                                   const std::vector<PlannedMove>& group)
{
    frmMain& w = window.window();
    std::vector<std::string> failures(group.size());
    PlannedMove first = group.front();
    ItemPlace place;
    if (std::string error = PlanMove(window, request, first, place); !error.empty()) {
        std::fill(failures.begin(), failures.end(), error);
        return failures;
    }
    const int from = first.from;
    const int to = 1 - from;
    // The items an earlier group moved stand marked in the other list: a new listing of the
    // contour drops the marks, so that F6 takes only this group's items.
    window.chooseContour(w.Contour());
    window.clickEntry(from, w.List1[from].find(first.name));
    if (group.size() > 1) {
        for (const PlannedMove& move : group) {
            window.markEntry(from, w.List1[from].find(move.name));
        }
    }
    const int beeps = window.beeper.beeps;
    const std::size_t warnings = window.dialogs.warnings.size();
    window.press(keys::F6);
    const std::string warning =
        window.dialogs.warnings.size() > warnings ? window.dialogs.warnings.back() : std::string();
    for (std::size_t i = 0; i < group.size(); ++i) {
        const std::string& name = group[i].name;
        if (window.beeper.beeps > beeps) {
            failures[i] = cli_texts::MoveRefused(name);
        } else if (w.List1[to].find(name) < 0 || w.List1[from].find(name) >= 0) {
            // What the warning says of the item, or the whole warning when it names none.
            std::string reason = LineNaming(warning, name);
            if (reason.empty()) {
                reason = warning.empty() ? cli_texts::NotMoved(name) : OneLine(warning);
            }
            failures[i] = std::move(reason);
        }
    }
    return failures;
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
        PlannedMove move{request.arguments[i], {}, 0, 0};
        ItemPlace place;
        if (std::string error = PlanMove(window, request, move, place); !error.empty()) {
            return Refusal(std::move(error));
        }
        // A name given twice moves once.
        const bool again = std::any_of(planned.begin(), planned.end(), [&](const PlannedMove& p) {
            return p.contour == move.contour && p.name == move.name;
        });
        if (!again) {
            planned.push_back(std::move(move));
        }
    }

    // The items of one contour that leave the same list move together, as marked items do.
    std::vector<std::string> failures(planned.size());
    std::vector<bool> done(planned.size(), false);
    for (std::size_t i = 0; i < planned.size(); ++i) {
        if (done[i]) {
            continue;
        }
        std::vector<PlannedMove> group;
        std::vector<std::size_t> members;
        for (std::size_t j = i; j < planned.size(); ++j) {
            if (!done[j] && planned[j].contour == planned[i].contour &&
                planned[j].from == planned[i].from) {
                group.push_back(planned[j]);
                members.push_back(j);
                done[j] = true;
            }
        }
        std::vector<std::string> reasons = MoveGroup(window, request, group);
        for (std::size_t k = 0; k < members.size(); ++k) {
            failures[members[k]] = std::move(reasons[k]);
        }
    }

    Outcome outcome;
    std::vector<std::string> failed;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        if (failures[i].empty()) {
            outcome.output += cli_texts::Moved(planned[i].name, planned[i].from == 0) + "\n";
        } else {
            failed.push_back(std::move(failures[i]));
        }
    }
    if (!failed.empty()) {
        outcome.status = exit_status::Refused;
        outcome.message = failed.back();
        failed.pop_back();
        if (environment.notices != nullptr) {
            environment.notices->insert(environment.notices->end(), failed.begin(), failed.end());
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
