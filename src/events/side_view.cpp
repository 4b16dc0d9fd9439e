/*
 * Refreshes what a side view shows of the selected module: category editing gets its ticks,
 * otherwise quick view runs, and a changed descriptor leaves the ticks alone.
 */
#include "events/side_view.h"

#include "categories/category_ticks.h"
#include "operations/module_info.h"
#include "operations/quick_view.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {

void ShowSideView(frmMain& w)
{
    if (IsCategoryEditing(w)) {
        TickCategories(w);
    } else {
        QuickView(w);
    }
}

void ShowChangedDescriptor(frmMain& w)
{
    w.Text1.setText(ModuleInfo(w, w.Pane));
    if (IsSideView(w) && !IsCategoryEditing(w)) {
        QuickView(w);
    }
}

}  // namespace vmu
