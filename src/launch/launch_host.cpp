#include "launch/launch_host.h"

#include "window/frm_main.h"

namespace vmu {

void LaunchHost(frmMain& w)
{
    (void)w;  // Not built yet.
}

}  // namespace vmu
