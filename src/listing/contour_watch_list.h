#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vmu {

class frmMain;

/// How many paths inside the contour folder (module folders and the descriptors of the
/// listed modules) are watched at most; a contour with more has only its folders watched.
inline constexpr std::size_t kWatchedPathLimit = 4096;

/// The folders and files whose changes on the disk can change what the shown contour lists.
struct WatchedPaths {
    std::vector<std::string> folders;
    std::vector<std::string> files;
    /// How many of the folders, from the first, are the contour's own folders (the root and
    /// the folder of its module folders, or the dictionaries' folders); the rest are module
    /// folders.
    std::size_t contourFolders = 0;
    /// Whether every module folder and listed descriptor is among them; false when the limit
    /// left some out (the contour folders are always there).
    bool complete = true;

    bool empty() const { return folders.empty() && files.empty(); }
};

/// What to watch for the contour the lists show: for the dictionaries their two folders; for
/// a contour of modules the root, the folder of the contour's module folders, each of those
/// folders (a descriptor created, removed or renamed in it), and the descriptor of each listed
/// module (its text changed in place), as far as the limit allows: the descriptors are left
/// out first, then the module folders. Nothing while no contour is listed (the help text, the
/// title search results, before the load).
WatchedPaths ContourWatchList(frmMain& w, std::size_t limit = kWatchedPathLimit);

}  // namespace vmu
