#include "operations/move_module.h"

#include "platform/i_beeper.h"
#include "window/frm_main.h"

namespace vmu {

void MoveModule(frmMain& w)
{
    // Not built yet.
    (void)w;
}

}  // namespace vmu
