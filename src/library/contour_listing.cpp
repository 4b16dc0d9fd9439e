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
namespace {

// Whether the blank-free upper case form of the text (every space removed, Latin letters
// upper-cased) contains the pattern, looked for in place: building that form of a whole
// descriptor for every module cost more than reading it. The pattern is upper case, holds no
// space and begins with CR, which neither form changes, so every match in the blank-free form
// starts at a CR of the text, and its other characters are the next non-space characters.
// Only Latin letters change in upper case; no other letter of the code page turns into a
// Latin one, so the Cyrillic letters compare as they are.
bool containsBlankFreeUpper(std::string_view text, std::string_view pattern)
{
    const char first = pattern.front();
    for (std::size_t at = text.find(first); at != std::string_view::npos;
         at = text.find(first, at + 1)) {
        std::size_t i = at + 1;
        std::size_t k = 1;
        while (k < pattern.size()) {
            while (i < text.size() && text[i] == ' ') {
                ++i;
            }
            if (i == text.size()) {
                return false;
            }
            const char c = text[i];
            const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            if (upper != pattern[k]) {
                break;
            }
            ++i;
            ++k;
        }
        if (k == pattern.size()) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
        return containsBlankFreeUpper(descriptor, "\r\nBIBLE=Y\r\n");
    }
    if (contour == contours::OtherBooks) {
        return containsBlankFreeUpper(descriptor, "\r\nBIBLE=N\r\n");
    }
    if (contour == contours::Commentaries(combo)) {
        return true;
    }
    if (contour == contours::OutsideCategories(combo)) {
        if (combo.count() <= 5) {
            return false;
        }
        return containsBlankFreeUpper(descriptor, "\r\nBIBLE=N\r\n") &&
               !containsBlankFreeUpper(descriptor, "\r\nCATHEGORIES=") &&
               !containsBlankFreeUpper(descriptor, "\r\nCATEGORIES=");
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
