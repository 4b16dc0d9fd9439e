#include "library/contour_listing.h"

#include <string>
#include <vector>

#include "library/contours.h"
#include "library/descriptor_reader.h"
#include "library/library_paths.h"
#include "library/path_join.h"
#include "library/text.h"
#include "platform/i_file_system.h"
#include "window/frm_main.h"

namespace vmu {

void ListDictionaries(frmMain& w)
{
    w.List1[0].clear();
    w.List1[1].clear();
    w.SearchResultsListed = false;
    for (std::uint8_t pane = 0; pane < 2; ++pane) {
        w.List1[pane].assign(w.services.fs.listFiles(DictionaryFolder(w, pane), ".idx"));
    }
    ShowCounts(w);
}

void ListModules(frmMain& w, int contour)
{
    w.List1[0].clear();
    w.List1[1].clear();
    w.SearchResultsListed = false;
    const std::string folder = ContourFolder(w, contour, true);
    std::vector<std::string> installed;
    std::vector<std::string> reserve;
    for (std::string& name : w.services.fs.listSubfolders(folder)) {
        const std::string module = JoinPath(folder, name);
        const std::string active = ReadDescriptor(w.files, module, 0);
        if (!active.empty()) {
            if (MatchesContour(w, contour, active)) {
                installed.push_back(std::move(name));
            }
            continue;
        }
        const std::string inactive = ReadDescriptor(w.files, module, 1);
        if (!inactive.empty() && MatchesContour(w, contour, inactive)) {
            reserve.push_back(std::move(name));
        }
    }
    w.List1[0].assign(std::move(installed));
    w.List1[1].assign(std::move(reserve));
    ShowCounts(w);
}

bool MatchesContour(const frmMain& w, int contour, std::string_view descriptor)
{
    const ComboBox& combo = w.Combo1;
    if (contour == contours::Bibles) {
        return text::containsBlankFreeUpper(descriptor, "\r\nBIBLE=Y\r\n");
    }
    if (contour == contours::OtherBooks) {
        return text::containsBlankFreeUpper(descriptor, "\r\nBIBLE=N\r\n");
    }
    if (contour == contours::Commentaries(combo)) {
        return true;
    }
    if (contour == contours::OutsideCategories(combo)) {
        if (combo.count() <= 5) {
            return false;
        }
        return text::containsBlankFreeUpper(descriptor, "\r\nBIBLE=N\r\n") &&
               !text::containsBlankFreeUpper(descriptor, "\r\nCATHEGORIES=") &&
               !text::containsBlankFreeUpper(descriptor, "\r\nCATEGORIES=");
    }
    const std::string name = contours::CategoryName(combo, contour);
    return text::contains(descriptor, "|" + name + "|");
}

void ShowCounts(frmMain& w)
{
    w.Label1[0].caption = "Установлено: " + std::to_string(w.List1[0].count());
    w.Label1[1].caption = "Резерв: " + std::to_string(w.List1[1].count());
}

}  // namespace vmu
