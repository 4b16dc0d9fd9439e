#pragma once


namespace vmu {

class frmMain;

/// F2: writes the table of contents of the contour (or of all, from the help entry) and
/// opens it.
void MakeReport(frmMain& w);

}  // namespace vmu
