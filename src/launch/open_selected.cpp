#include "launch/open_selected.h"

#include "window/frm_main.h"

namespace vmu {

void OpenSelected(frmMain& w)
{
    (void)w;  // Not built yet.
}

}  // namespace vmu
