/*
 * Switches the window to the help text, reusing the last entry of Combo1 for it.
 */
#include "window/help.h"

#include "window/captions.h"
#include "window/frm_main.h"
#include "window/help_text.h"
#include "window/layout.h"
#include "window/window_modes.h"

namespace vmu {

void ShowHelp(frmMain& w)
{
    w.Combo1.setEntry(w.Combo1.last(), contour_entries::Help);
    if (!w.HelpEntrySelected()) {
        // The contour's click handling runs inside this call, so the mode, text, focus and caption
        // are set after it.
        w.selectContour(w.Combo1.last());
    }
    w.Mode = WindowMode::Help;
    LayoutViewMode(w);
    w.Text2.setText(HelpText(w.RootPath));
    w.setFocus(Control::Text2);
    w.Command1.caption = captions::Close;
}

}  // namespace vmu
