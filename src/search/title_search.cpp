#include "search/title_search.h"

#include "window/frm_main.h"

namespace vmu {

void SearchTitles(frmMain& w)
{
    (void)w;  // Not built yet.
}

}  // namespace vmu
