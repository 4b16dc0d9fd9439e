#include "events/undo_change.h"

#include <algorithm>
#include <string>

#include "categories/category_list.h"
#include "library/change_journal.h"
#include "library/journal_texts.h"
#include "listing/contour_listing.h"
#include "platform/i_dialogs.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

/// The category list as the file now holds it, for the check list of the next category
/// editing. The contours keep the names of the load, as after any edit of the list.
void ReloadCategoryList(frmMain& w)
{
    CategoryNames names = ReadCategoryNames(w.files.ReadBytes(CategoryListPath(w)));
    w.lstCheck.items.clear();
    for (std::string& name : names.offered) {
        w.lstCheck.items.push_back(CheckListBox::Item{std::move(name), false});
    }
    w.lstCheck.current = -1;
    w.lstCheck.changed();
    w.CategoryNamesAtLoad = names.total;
}

/// The contour listed anew; the item that was selected stays selected where it now is, in
/// either list (an undone move takes it to the other one), else the first entry.
void ListAgain(frmMain& w)
{
    const std::string item = w.List1[w.Pane].selectedText();
    if (w.Contour() == contours::Dictionaries) {
        ListDictionaries(w);
    } else {
        ListModules(w, w.Contour());
    }
    ShowCounts(w);
    for (const std::uint8_t pane : {w.Pane, static_cast<std::uint8_t>(1 - w.Pane)}) {
        const int at = item.empty() ? -1 : w.List1[pane].find(item);
        if (at < 0) {
            continue;
        }
        SetActivePane(w, pane);
        // The focus follows the item to the other list, as after F6.
        const Control list = pane == 0 ? Control::List0 : Control::List1;
        if ((w.Focus == Control::List0 || w.Focus == Control::List1) && w.Focus != list) {
            w.setFocusKeepingSelection(list);
        }
        w.selectListEntry(pane, at);
        break;
    }
    if (w.List1[w.Pane].selected < 0 && w.List1[w.Pane].count() > 0) {
        w.selectListEntry(w.Pane, 0);
    }
    w.Label1[w.Pane].bold = true;
    w.Label1[1 - w.Pane].bold = false;
}

void Take(frmMain& w, bool undo)
{
    // Over the help text and in a side view the lists are not all in sight, and category
    // editing holds ticks of its own: the change is taken back from both lists only.
    if (IsHelpMode(w)) {
        w.refuse(journal_texts::RefusedInHelp);
        return;
    }
    if (IsSideView(w)) {
        w.refuse(journal_texts::RefusedInView);
        return;
    }
    const JournalOutcome outcome = undo ? UndoLastChange(w.services.fs, w.RootPath)
                                        : RedoLastChange(w.services.fs, w.RootPath);
    if (outcome.result == JournalOutcome::Result::Nothing) {
        w.refuse(outcome.message);
        return;
    }
    if (!outcome.done()) {
        w.services.dialogs.warning(outcome.message, journal_texts::UndoTitle);
        return;
    }
    const std::string list = CategoryListPath(w);
    if (std::find(outcome.paths.begin(), outcome.paths.end(), list) != outcome.paths.end()) {
        ReloadCategoryList(w);
    }
    ListAgain(w);
    w.Text1.setText(outcome.message + "\r\n\r\n" + w.Text1.text());
}

}  // namespace

void UndoChange(frmMain& w)
{
    Take(w, true);
}

void RedoChange(frmMain& w)
{
    Take(w, false);
}

}  // namespace vmu
