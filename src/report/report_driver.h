#pragma once

namespace vmu {

class frmMain;

/// F2: asks for the form, writes the table of contents of the selected contour (of every
/// contour from the help entry) into the root folder and opens it; warns instead of opening
/// when the page cannot be written.
void MakeReport(frmMain& w);

}  // namespace vmu
