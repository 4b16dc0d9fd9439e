#pragma once

#include <cstdint>
#include <string>

namespace vmu {

class frmMain;

/// The installed dictionaries' folder for pane 0, the reserve one for any other pane.
std::string DictionaryFolder(const frmMain& w, std::uint8_t pane);

/// With the flag true, the folder that holds the contour's module folders; with it false,
/// the contour's relative link prefix in the contents page ("Commentaries/" or nothing).
std::string ContourFolder(const frmMain& w, int contour, bool folder);

/// The descriptor of the entry selected in the active list, for the selected contour.
/// Under the help entry it names the found module of a title search result, and is empty
/// text while the lists hold no search results. Empty text when no entry is selected.
std::string DescriptorPath(const frmMain& w);

/// The folder of the item selected in the active list (a module's folder; for a dictionary,
/// empty text). Empty text when nothing is selected.
std::string SelectedModuleFolder(const frmMain& w);

/// The module folder a title search result entry names ("Name" or "Commentaries\Name").
std::string SearchResultFolder(const frmMain& w, const std::string& entry);

/// The prefix of a search result entry that stands for the commentaries folder.
inline constexpr const char* kCommentariesResultPrefix = "Commentaries\\";

}  // namespace vmu
