// list and info: what the window's lists, titles and info pane show for a contour.

#include "cli/command_window.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/memory_overlay_file_system.h"
#include "window/frm_main.h"

namespace vmu::cli {

Outcome ListCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    // Reading leaves the library as it is, also the obsolete category lines that a listing
    // repairs: the repairs stay in memory.
    MemoryOverlayFileSystem scratch(environment.fs);
    CommandWindow window(scratch, environment, request.root);
    frmMain& w = window.open();
    if (!request.arguments.empty()) {
        if (std::string error =
                ChooseListedContour(window, NamedContour(request, request.arguments[0]));
            !error.empty()) {
            return Refusal(std::move(error));
        }
    }
    if (!request.json) {
        return {exit_status::Success, PlainLists(w), {}};
    }
    const std::string json =
        JsonObject()
            .add("contour", w.Combo1.entries[static_cast<std::size_t>(w.Contour())])
            .add("installed", w.List1[0].entries())
            .add("reserve", w.List1[1].entries())
            .add("titles", std::vector<std::string>{w.Label1[0].caption, w.Label1[1].caption})
            .str();
    return {exit_status::Success, json + "\n", {}};
}

Outcome InfoCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    MemoryOverlayFileSystem scratch(environment.fs);
    CommandWindow window(scratch, environment, request.root);
    frmMain& w = window.open();
    std::string name = request.arguments[1];
    ItemPlace place;
    if (std::string error =
            ChooseContourAndItem(window, NamedContour(request, request.arguments[0]), name, place);
        !error.empty()) {
        return Refusal(std::move(error));
    }
    // A dictionary of the same name in both folders is shown from the installed one first,
    // as the installed list is the one the window starts in.
    const int list = place.index[0] >= 0 ? 0 : 1;
    window.clickEntry(list, place.index[list]);
    const std::string& info = w.Text1.text();
    if (!request.json) {
        return {exit_status::Success, PlainLine(info) + "\n", {}};
    }
    return {
        exit_status::Success, JsonObject().add("item", name).add("info", info).str() + "\n", {}};
}

}  // namespace vmu::cli
