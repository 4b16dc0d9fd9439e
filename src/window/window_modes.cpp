/*
 * Stores the active pane and keeps the side view's mode, or else Command1's caption, in step with
 * it.
 */
#include "window/window_modes.h"

#include "window/captions.h"
#include "window/frm_main.h"

namespace vmu {

void SetActivePane(frmMain& w, std::uint8_t pane)
{
    w.Pane = pane;
    if (IsSideView(w)) {
        w.Mode = SideViewOf(pane);
        return;
    }
    if (pane == 0) {
        w.Command1.caption = captions::MoveToReserve;
    } else if (pane == 1) {
        w.Command1.caption = captions::MoveToInstalled;
    }
}

}  // namespace vmu
