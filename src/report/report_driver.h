#pragma once

namespace vmu {

class frmMain;

/// The file name of the contents page in the root folder: "index.html" for the page that links
/// every book, "index.htm" for the one that links the modules' archives.
const char* ReportPageName(bool AllBooks);

/// F2: asks for the form, writes the table of contents of the selected contour (of every
/// contour from the help entry) into the root folder and opens it; warns instead of opening
/// when the page cannot be written.
void MakeReport(frmMain& w);

}  // namespace vmu
