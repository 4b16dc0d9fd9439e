#include "categories/category_list.h"

#include "window/frm_main.h"

namespace vmu {

void EditCategoryList(frmMain& w)
{
    (void)w;  // Not built yet.
}

}  // namespace vmu
