#pragma once


namespace vmu {

class frmMain;

/// F11: finds modules by their titles and lists them under the help entry.
void SearchTitles(frmMain& w);

}  // namespace vmu
