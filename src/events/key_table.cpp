#include "events/key_table.h"

#include "categories/module_categories.h"
#include "launch/launch_host.h"
#include "launch/open_selected.h"
#include "window/keys.h"
#include "events/exit_view.h"
#include "events/side_view.h"
#include "window/window_modes.h"
#include "operations/descriptor_editor.h"
#include "operations/move_module.h"
#include "report/report_driver.h"
#include "search/title_search.h"
#include "window/frm_main.h"
#include "window/help.h"

namespace vmu {

void HandleKeyDown(frmMain& w, int keyCode)
{
    switch (keyCode) {
    case keys::F1:
        ShowHelp(w);
        break;
    case keys::F2:
        MakeReport(w);
        break;
    case keys::F3:
        ShowSideView(w);
        break;
    case keys::F4:
        // With Combo1 focused F4 is left to it: it opens the drop-down list.
        if (!w.ComboFocused) {
            EditDescriptor(w, IShell::WindowStyle::Normal);
        }
        break;
    case keys::F6:
        MoveModule(w);
        break;
    case keys::F7:
        OpenSelected(w);
        break;
    case keys::F8:
        EditCategories(w);
        break;
    case keys::F9:
        w.setFocus(Control::Combo1);
        w.MenuDropped = true;
        w.sendKey(keys::F4, Control::Combo1);
        break;
    case keys::F10:
        ExitViewMode(w);
        break;
    case keys::F11:
        SearchTitles(w);
        break;
    case keys::F12:
        LaunchHost(w);
        break;
    default:
        break;
    }
}

}  // namespace vmu
