#include "categories/module_categories.h"

#include "window/frm_main.h"

namespace vmu {

void EditCategories(frmMain& w)
{
    (void)w;  // Not built yet.
}

void SaveModuleCategories(frmMain& w)
{
    (void)w;  // Not built yet.
}

}  // namespace vmu
