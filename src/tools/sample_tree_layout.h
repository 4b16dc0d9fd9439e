#pragma once

// The folders and files that every sample library has, and where its parts go.

#include <string>
#include <string_view>

namespace vmu::sample {

// Folders below the root.
inline constexpr std::string_view kCommentaryFolder = "Commentaries";
inline constexpr std::string_view kDictionaryFolder = "Dictionaries";
inline constexpr std::string_view kDictionaryReserveFolder = "Temp";  // below the dictionaries
inline constexpr std::string_view kUsersFolder = "users";
inline constexpr std::string_view kFontsFolder = "Fonts";

// Folders that the tree has anyway; no module may take their names.
inline constexpr std::string_view kFixedFolders[] = {kCommentaryFolder, kDictionaryFolder,
                                                     kUsersFolder, kFontsFolder};

// The category list in the root, a module's descriptor when installed and when in reserve, a
// user's settings and tab list, the note in the fonts folder.
inline constexpr std::string_view kCategoryList = "categories.lst";
inline constexpr std::string_view kUserSettings = "velmora.ini";
inline constexpr std::string_view kUserTabs = "viewtabs.cfg";
inline constexpr std::string_view kFontsNote = "readme.txt";

/// Where the parts of a tree go below its root.
struct TreeLayout {
    explicit TreeLayout(const std::string& treeRoot);

    std::string root;
    std::string commentaries;
    std::string dictionaries;
    std::string dictionaryReserve;  // the dictionaries in reserve, below the others
};

/// The folders that every tree has before anything is written into it.
bool makeTreeFolders(const TreeLayout& layout);

}  // namespace vmu::sample
