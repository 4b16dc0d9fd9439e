#include "events/refresh_contour.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "events/refresh_texts.h"
#include "library/text.h"
#include "listing/contour_listing.h"
#include "operations/module_info.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

/// A list's place as the user sees it: the selected entry, the entry at the top and the
/// marked entries.
struct ListPlace {
    std::string selectedName;
    int selected = -1;
    std::string topName;
    int topRow = -1;
    std::vector<std::string> marked;

    explicit ListPlace(const SortedListBox& list)
        : selectedName(list.selectedText()), selected(list.selected), marked(list.markedEntries())
    {
        if (list.topRow >= 0 && list.topRow < list.count()) {
            topRow = list.topRow;
            topName = list.entry(list.topRow);
        }
    }
};

/// The row of an entry by name, else the row now at the old place (the neighbour of an entry
/// that is gone), else -1.
int RowAgain(const SortedListBox& list, const std::string& name, int row)
{
    if (row < 0 || list.count() == 0) {
        return -1;
    }
    const int found = list.find(name);
    return found >= 0 ? found : std::min(row, list.count() - 1);
}

}  // namespace

std::string_view WhyNoRefresh(const frmMain& w)
{
    if (!w.Ready || w.Contour() < 0) {
        return refresh_texts::HelpListsNothing;
    }
    if (w.SearchResultsListed) {
        return refresh_texts::SearchResultsStay;
    }
    if (w.HelpEntrySelected()) {
        return refresh_texts::HelpListsNothing;
    }
    if (IsCategoryEditing(w)) {
        return refresh_texts::NotWhileEditingCategories;
    }
    return {};
}

bool RefreshContour(frmMain& w)
{
    if (!WhyNoRefresh(w).empty()) {
        return false;
    }
    ContourEntries fresh = w.Contour() == contours::Dictionaries
                               ? ListDictionaryEntries(w)
                               : std::move(ListContourEntries(w, {w.Contour()}).front());
    const ListPlace places[2] = {ListPlace(w.List1[0]), ListPlace(w.List1[1])};
    bool changed[2] = {w.List1[0].assignIfChanged(std::move(fresh.installed)),
                       w.List1[1].assignIfChanged(std::move(fresh.reserve))};
    const int pane = w.Pane;
    if (!changed[0] && !changed[1]) {
        // The descriptor behind the selected entry may still have changed in place.
        // A note over the info (what an undo did) stays while the info under it holds.
        if (w.List1[pane].selected >= 0) {
            std::string info = ModuleInfo(w, pane);
            const std::string& shown = w.Text1.text();
            if (shown != info && !text::endsWith(shown, "\r\n\r\n" + info)) {
                w.Text1.setText(std::move(info));
            }
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (!changed[i]) {
            continue;
        }
        SortedListBox& list = w.List1[i];
        const ListPlace& place = places[i];
        // Marks stay with the entries still listed; those of entries gone go with them.
        for (const std::string& name : place.marked) {
            if (const int row = list.find(name); row >= 0) {
                list.setMarked(row, true);
            }
        }
        list.selected = RowAgain(list, place.selectedName, place.selected);
        list.wantedTopRow = RowAgain(list, place.topName, place.topRow);
    }
    ShowCounts(w);
    if (changed[pane]) {
        const SortedListBox& list = w.List1[pane];
        if (list.selected >= 0 && list.selectedText() != places[pane].selectedName) {
            w.onListClick(pane);
        } else {
            w.Text1.setText(ModuleInfo(w, pane));
        }
    }
    return true;
}

void ForgetChanged(frmMain& w, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        w.Descriptors.forget(path);
        const std::size_t separator = path.find_last_of("/\\");
        if (separator != std::string::npos) {
            w.Descriptors.forget(path.substr(0, separator));
        }
    }
}

void RefreshByHand(frmMain& w)
{
    if (const std::string_view reason = WhyNoRefresh(w); !reason.empty()) {
        w.refuse(reason);
        return;
    }
    RefreshContour(w);
}

}  // namespace vmu
