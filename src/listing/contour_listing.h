#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vmu {

class frmMain;

/// The entries that a listing puts into the two lists.
struct ContourEntries {
    std::vector<std::string> installed;
    std::vector<std::string> reserve;
};

/// Fills both lists with the installed and the reserve dictionaries.
void ListDictionaries(frmMain& w);
/// What ListDictionaries puts into the two lists, the lists left as they are.
ContourEntries ListDictionaryEntries(frmMain& w);
/// Fills both lists with the installed and the reserve modules of a contour.
void ListModules(frmMain& w, int contour);
/// What ListModules would list for each of several contours whose modules lie in the same
/// folder, worked out in one pass over it: each descriptor is read once for all of them
/// instead of once per contour. For callers that list contour after contour (the report).
/// onRead, when given, is told of every descriptor read: the module's folder name, the list
/// it stands in and the bytes read, so that a caller wanting them too need not read again.
std::vector<ContourEntries> ListContourEntries(
    frmMain& w, const std::vector<int>& contourList,
    const std::function<void(const std::string& name, std::uint8_t pane, std::string_view bytes)>&
        onRead = {});
/// Fills both lists with a contour's entries as ListModules fills them.
void ShowContourEntries(frmMain& w, ContourEntries entries);
/// Whether a descriptor text belongs to a contour.
bool MatchesContour(const frmMain& w, int contour, std::string_view descriptor);
/// The title of a list that holds count entries: "Установлено: " and the count for the
/// installed list (0), "Резерв: " and the count for the reserve one (1); with entries marked,
/// their number after it in brackets ("Установлено: 120 (5)").
std::string CountCaption(int list, int count, int marked = 0);
/// Writes the counts of both lists into the pane titles.
void ShowCounts(frmMain& w);

}  // namespace vmu
