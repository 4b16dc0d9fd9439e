#include "report/report_driver.h"

#include "window/frm_main.h"

namespace vmu {

void MakeReport(frmMain& w)
{
    (void)w;  // Not built yet.
}

}  // namespace vmu
