#include "window/window_modes.h"

#include "window/captions.h"
#include "listing/contour_listing.h"
#include "window/frm_main.h"

namespace vmu {

void SetActivePane(frmMain& w, std::uint8_t pane)
{
    w.Pane = pane;
    if (w.Mode == 0 || w.Mode == 1) {
        w.Mode = pane;
        return;
    }
    if (pane == 0) {
        w.Command1.caption = captions::MoveToReserve;
    } else if (pane == 1) {
        w.Command1.caption = captions::MoveToInstalled;
    }
}

void ExitViewMode(frmMain& w)
{
    if (w.HelpEntrySelected() && w.Mode == modes::Help) {
        w.selectContour(0);
    }
    for (SortedListBox& list : w.List1) {
        list.tabStop = true;
        list.visible = true;
    }
    ShowCounts(w);
    w.Mode = modes::Normal;
    SetActivePane(w, w.Pane);
    w.Command2.caption = captions::Quit;
    w.Text2.visible = false;
    w.lstCheck.visible = false;
}

}  // namespace vmu
