// move: what F6 does to an item.

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "cli/memory_overlay_file_system.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu::cli {
namespace {

Outcome AttemptMove(IFileSystem& fs, const CommandRequest& request,
                    const CommandEnvironment& environment)
{
    CommandWindow window(fs, environment, request.root);
    frmMain& w = window.open();
    std::string name = request.arguments[1];
    ItemPlace place;
    if (std::string error =
            ChooseContourAndItem(window, NamedContour(request, request.arguments[0]), name, place);
        !error.empty()) {
        return Refusal(std::move(error));
    }
    int from = place.index[0] >= 0 ? 0 : 1;
    if (request.to) {
        const int to = *request.to == "reserve" ? 1 : 0;
        from = 1 - to;
        if (place.index[from] < 0) {
            return Refusal(to == 1 ? cli_texts::AlreadyInReserve(name)
                                   : cli_texts::AlreadyInstalled(name));
        }
    } else if (place.inBoth()) {
        return Refusal(cli_texts::InBothLists(name));
    }

    window.clickEntry(from, place.index[from]);
    window.press(keys::F6);
    if (window.beeper.beeps > 0) {
        return Refusal(cli_texts::MoveRefused(name));
    }
    if (!window.dialogs.warnings.empty()) {
        return Refusal(window.warningText());
    }
    // A move that took place leaves the item selected in the other list, which is then the
    // active one.
    const int to = 1 - from;
    if (window.refused() || w.Pane != to || w.List1[to].selectedText() != name) {
        return Refusal(cli_texts::NotMoved(name));
    }
    return {exit_status::Success, cli_texts::Moved(name, to == 1) + "\n", {}};
}

}  // namespace

Outcome MoveCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    return Rehearsed(AttemptMove, request, environment);
}

}  // namespace vmu::cli
