/*
 * Keeps the info pane, the bold titles and the active pane in step with what the user does in the
 * two lists. A click fills the info pane and redraws an open side view, while typed letters look
 * up an entry and pass it to the window as the user's own selection.
 */
#include "events/list_events.h"

#include "events/list_texts.h"
#include "events/side_view.h"
#include "operations/descriptor_editor.h"
#include "operations/module_info.h"
#include "operations/quick_view.h"
#include "window/frm_main.h"
#include "window/type_ahead.h"
#include "window/window_modes.h"

namespace vmu {

void ListClick(frmMain& w, int list)
{
    if (!w.Ready || w.List1[list].selected < 0) {
        return;
    }
    w.Text1.setText(ModuleInfo(w, list));
    if (IsSideView(w)) {
        ShowSideView(w);
    }
}

void ListDoubleClick(frmMain& w, int list)
{
    (void)list;
    if (IsFullView(w)) {
        QuickView(w);
    } else if (IsSideView(w)) {
        EditDescriptor(w, IShell::WindowStyle::Minimized);
    }
}

void ListGotFocus(frmMain& w, int list)
{
    const int other = 1 - list;
    w.Label1[list].bold = true;
    w.Label1[other].bold = false;
    if (IsNormalMode(w)) {
        // Outside the normal mode both selections stay as they are.
        w.List1[other].selected = -1;
        if (!w.keepsSelectionOnFocus() && w.List1[list].count() > 0) {
            w.selectListEntry(list, 0);
        }
    }
    SetActivePane(w, static_cast<std::uint8_t>(list));
    w.Text1.setText(ModuleInfo(w, list));
}

void ListTyped(frmMain& w, int list, const std::string& text, std::uint64_t timeMs)
{
    if (!w.Ready) {
        return;
    }
    const std::string& letters = w.TypeAhead.add(list, text, timeMs);
    const int found = FirstEntryStartingWith(w.List1[list].entries(), letters);
    if (found < 0) {
        // A longer run that still lands on the selected entry does nothing, so it is not selected
        // anew.
        w.refuse(list_texts::NoEntryStartsWith(letters));
    } else if (found != w.List1[list].selected) {
        w.onListUserSelect(list, found);
    }
}

void Text2GotFocus(frmMain& w)
{
    if (IsSideView(w)) {
        // Text2 covers the list opposite the mode's pane: for pane 0, Label1[1] turns bold.
        w.Label1[PaneOf(w.Mode)].bold = false;
        w.Label1[1 - PaneOf(w.Mode)].bold = true;
    }
}

}  // namespace vmu
