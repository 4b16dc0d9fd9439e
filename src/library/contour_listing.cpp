/*
 * Fills the two lists of the main window, with the .idx files of two dictionary folders or with
 * the module folders of one contour, and then renews the count captions. For modules, the
 * descriptor text read from each subfolder decides both things: which of its two variants is
 * present picks the list, and its contents, tested by MatchesContour, decide whether the module is
 * shown. The captions are taken from the lists themselves, so they must be renewed after the lists
 * are filled.
 */
#include "library/contour_listing.h"

#include <string>
#include <vector>

#include "library/captions.h"
#include "library/contours.h"
#include "library/descriptor_reader.h"
#include "library/library_paths.h"
#include "library/path_join.h"
#include "library/text.h"
#include "platform/i_file_system.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

// Blank-free upper case: every space removed, Latin letters upper-cased. The patterns looked
// for are Latin, and no other letter of the code page turns into a Latin one in upper case,
// so the Cyrillic letters can stay as they are.
std::string blankFreeUpper(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ' ') {
            continue;
        }
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return out;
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
            // Reached even when the contour did not match: a module with a non-empty variant 0 is
            // never looked up as reserve, so it cannot appear in both lists.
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
        // The line breaks in the pattern make it match a whole line: "Bible = y" becomes "BIBLE=Y"
        // and is found, but not on a first line or on a last one without a line break.
        return text::contains(blankFreeUpper(descriptor), "\r\nBIBLE=Y\r\n");
    }
    if (contour == contours::OtherBooks) {
        return text::contains(blankFreeUpper(descriptor), "\r\nBIBLE=N\r\n");
    }
    if (contour == contours::Commentaries(combo)) {
        // Accepts any text, even an empty one; ListModules keeps folders without a descriptor out
        // by testing for empty text first.
        return true;
    }
    if (contour == contours::OutsideCategories(combo)) {
        if (combo.count() <= 5) {
            return false;
        }
        const std::string upper = blankFreeUpper(descriptor);
        // Either spelling of the key at the start of a line excludes the module, even with no
        // value after it.
        return text::contains(upper, "\r\nBIBLE=N\r\n") && !text::contains(upper, "\r\nCATHEGORIES=") &&
               !text::contains(upper, "\r\nCATEGORIES=");
    }
    const std::string name = contours::CategoryName(combo, contour);
    // Searches the descriptor as it stands, so case and spaces count. The bars keep "Art" from
    // matching "|Arts|", while "|Art|Maps|" matches.
    return text::contains(descriptor, "|" + name + "|");
}

void ShowCounts(frmMain& w)
{
    w.Label1[0].caption = captions::Installed + std::to_string(w.List1[0].count());
    w.Label1[1].caption = captions::Reserve + std::to_string(w.List1[1].count());
}

}  // namespace vmu
