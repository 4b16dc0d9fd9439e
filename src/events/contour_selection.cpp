#include "events/contour_selection.h"

#include "events/exit_view.h"
#include "listing/contour_listing.h"
#include "window/captions.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/help.h"
#include "window/keys.h"
#include "window/layout.h"
#include "window/window_modes.h"

namespace vmu {

void Combo1Click(frmMain& w)
{
    ExitViewMode(w);
    const bool help = w.HelpEntrySelected();
    if (help) {
        ShowHelp(w);
    } else if (w.Contour() != contours::Dictionaries) {
        ListModules(w, w.Contour());
    } else {
        ListDictionaries(w);
    }
    // The Tab moves the focus on from Combo1 after a choice there; when the contour was
    // changed from code while the focus is elsewhere (F1, F10, a search), it would only push
    // the focus away from where that command put it, so it is meant for Combo1 alone.
    if (!w.MenuDropped) {
        w.sendKey(keys::Tab, Control::Combo1);
    }
    w.MenuDropped = false;
    if (!help && w.List1[w.Pane].count() > 0 && w.List1[0].count() > 0) {
        w.selectListEntry(0, 0);
    }
    if (help) {
        w.Command1.caption = captions::Close;
        w.Command1.rect.width = w.ClientWidth;
    }
}

}  // namespace vmu
