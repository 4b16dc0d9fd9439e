// search: what F11 finds, from a contour or, as from the help entry, over every book contour.

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/memory_overlay_file_system.h"
#include "library/text.h"
#include "listing/contour_listing.h"
#include "search/search_texts.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu::cli {
namespace {

std::string ShownQuery(const frmMain& w, const std::string& query)
{
    // The help entry introduces the query of the results it holds.
    const std::string_view mark = search_texts::kResultsEntryPrefix;
    const std::string& entry = w.Combo1.entries.back();
    if (w.SearchResultsListed && text::startsWith(entry, mark)) {
        return entry.substr(mark.size());
    }
    // Nothing found: the window shows no query; give it as the search read it.
    return text::endsWith(query, "%") ? query.substr(0, query.size() - 1) : query;
}

}  // namespace

Outcome SearchCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    MemoryOverlayFileSystem scratch(environment.fs);
    CommandWindow window(scratch, environment, request.root);
    frmMain& w = window.open();
    const std::string& query = request.arguments[0];

    int contour = w.Combo1.last();
    if (request.in) {
        const ContourLookup lookup = FindContour(w.Combo1, NamedContour(request, *request.in));
        if (lookup.index < 0) {
            return Refusal(lookup.error);
        }
        contour = lookup.index;
    }
    if (contour != w.Contour()) {
        window.chooseContour(contour);
    }
    window.dialogs.inputAnswers.push_back(query);
    window.press(keys::F11);

    const std::string message = window.warningText();
    if (!w.SearchResultsListed && message.empty()) {
        // The window searched nothing and said nothing: F11 in the dictionaries.
        return Refusal(contour == contours::Dictionaries ? cli_texts::NothingSearched
                                                         : cli_texts::SearchNotRun);
    }
    const bool found = w.SearchResultsListed && message.empty();
    // A query that found nothing and was corrected: the window's note goes to the notices,
    // as the one line of a search that is not the lists.
    const bool corrected = found && !w.SearchCorrectionNote.empty();
    if (corrected && environment.notices != nullptr) {
        environment.notices->push_back(w.SearchCorrectionNote);
    }
    const std::vector<std::string> none;
    const std::vector<std::string>& installed = found ? w.List1[0].entries() : none;
    const std::vector<std::string>& reserve = found ? w.List1[1].entries() : none;
    // Without results the titles count none, as the lists of results hold none.
    const std::vector<std::string> titles =
        found ? std::vector<std::string>{w.Label1[0].caption, w.Label1[1].caption}
              : std::vector<std::string>{CountCaption(0, 0), CountCaption(1, 0)};

    Outcome outcome;
    if (!found) {
        outcome.status = exit_status::Refused;
        outcome.message = message;
    }
    if (request.json) {
        JsonObject json;
        json.add("query", ShownQuery(w, query)).add("typed", query).addBool("corrected", corrected);
        json.add("installed", installed).add("reserve", reserve);
        json.add("titles", titles);
        if (found) {
            json.addNull("message");
        } else {
            json.add("message", message);
        }
        outcome.output = json.str() + "\n";
    } else if (found) {
        outcome.output = PlainLists(w);
    }
    return outcome;
}

}  // namespace vmu::cli
