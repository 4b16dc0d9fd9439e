/*
 * Brings the two-list window back from help or a side view.
 */
#include "events/exit_view.h"

#include "listing/contour_listing.h"
#include "window/captions.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {

void ExitViewMode(frmMain& w)
{
    // Search results also sit under the help entry; the mode check keeps them when a view over
    // them closes.
    if (w.HelpEntrySelected() && IsHelpMode(w)) {
        w.selectContour(0);
    }
    for (SortedListBox& list : w.List1) {
        list.tabStop = true;
        list.visible = true;
    }
    ShowCounts(w);
    w.Mode = WindowMode::Normal;
    SetActivePane(w, w.Pane);
    w.Command2.caption = captions::Quit;
    w.Text2.visible = false;
    w.lstCheck.visible = false;
}

}  // namespace vmu
