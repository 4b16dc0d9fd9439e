#include "operations/descriptor_editor.h"

#include "window/frm_main.h"

namespace vmu {

void EditDescriptor(frmMain& w, IShell::WindowStyle style)
{
    // Not built yet.
    (void)w;
    (void)style;
}

}  // namespace vmu
