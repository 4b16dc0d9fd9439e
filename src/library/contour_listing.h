#pragma once

#include <string_view>

namespace vmu {

class frmMain;

/// Fills both lists with the installed and the reserve dictionaries.
void ListDictionaries(frmMain& w);
/// Fills both lists with the installed and the reserve modules of a contour.
void ListModules(frmMain& w, int contour);
/// Whether a descriptor text belongs to a contour.
bool MatchesContour(const frmMain& w, int contour, std::string_view descriptor);
/// Writes the counts of both lists into the pane titles.
void ShowCounts(frmMain& w);

}  // namespace vmu
