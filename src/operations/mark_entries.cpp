/*
 * Sets and clears marks on entries of the two lists, by key or by click. Each command asks
 * markRefusal before it touches a mark and passes the text it gets to w.refuse. Afterwards the
 * counts are refreshed, and the info pane is written either by the selection's handling, when the
 * selection moves, or by showMarks, when it stays.
 */
#include "operations/mark_entries.h"

#include <algorithm>

#include "listing/contour_listing.h"
#include "operations/module_info.h"
#include "operations/operation_texts.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

/// Why the list cannot be marked now, or null.
const char* markRefusal(const frmMain& w, int list)
{
    if (IsHelpMode(w)) {
        return texts::MarkRefusedInHelp;
    }
    if (!IsNormalMode(w)) {
        return texts::MarkRefusedInView;
    }
    if (w.List1[list].count() == 0) {
        return texts::MarkRefusedEmptyList;
    }
    // Under the help entry the list can still hold entries, but they can be marked only while they
    // are search results.
    if (w.HelpEntrySelected() && !w.SearchResultsListed) {
        return texts::MarkRefusedNoItem;
    }
    return nullptr;
}

/// The titles and the info pane after the marks of a list changed.
void showMarks(frmMain& w, int list)
{
    ShowCounts(w);
    // The info pane describes the active pane, so marks changed in the other list update only the
    // counts.
    if (w.Pane == list) {
        w.Text1.setText(ModuleInfo(w, list));
    }
}

}  // namespace

void MarkSelected(frmMain& w)
{
    const int list = w.Pane == 0 ? 0 : 1;
    if (const char* refusal = markRefusal(w, list)) {
        w.refuse(refusal);
        return;
    }
    SortedListBox& entries = w.List1[list];
    const int at = entries.selected;
    if (at < 0) {
        w.refuse(texts::MoveRefusedNothingSelected);
        return;
    }
    entries.setMarked(at, !entries.marked(at));
    ShowCounts(w);
    if (at + 1 < entries.count()) {
        // The selection's handling writes the info pane for the next entry.
        w.selectListEntry(list, at + 1);
    } else {
        showMarks(w, list);
    }
}

void MarkAll(frmMain& w)
{
    if (w.Focus == Control::Text1 || w.Focus == Control::Text2) {
        return;
    }
    const int list = w.Pane == 0 ? 0 : 1;
    if (const char* refusal = markRefusal(w, list)) {
        w.refuse(refusal);
        return;
    }
    SortedListBox& entries = w.List1[list];
    // Decided once, before the loop changes the count: with 2 of 5 marked all get marked, with 5
    // of 5 all get unmarked.
    const bool mark = entries.markedCount() < entries.count();
    for (int i = 0; i < entries.count(); ++i) {
        entries.setMarked(i, mark);
    }
    showMarks(w, list);
}

void MarkByClick(frmMain& w, int list, int index, bool range)
{
    if (list < 0 || list > 1 || index < 0 || index >= w.List1[list].count()) {
        return;
    }
    if (const char* refusal = markRefusal(w, list)) {
        w.refuse(refusal);
        return;
    }
    SortedListBox& entries = w.List1[list];
    if (range) {
        // With entry 5 selected and 2 clicked, entries 2 to 5 are marked; with nothing selected,
        // only the clicked one. Marks outside the range stay.
        const int anchor = entries.selected >= 0 ? entries.selected : index;
        for (int i = std::min(anchor, index); i <= std::max(anchor, index); ++i) {
            entries.setMarked(i, true);
        }
    } else {
        entries.setMarked(index, !entries.marked(index));
    }
    ShowCounts(w);
    if (entries.selected != index) {
        w.selectListEntry(list, index);
    } else {
        showMarks(w, list);
    }
}

}  // namespace vmu
