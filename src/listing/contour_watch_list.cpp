#include "listing/contour_watch_list.h"

#include "library/descriptor_reader.h"
#include "listing/library_paths.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {

WatchedPaths ContourWatchList(frmMain& w, std::size_t limit)
{
    WatchedPaths watched;
    if (!w.Ready || w.HelpEntrySelected() || w.SearchResultsListed || w.Contour() < 0) {
        return watched;
    }
    // The root is watched in every contour: a contour folder that is created or removed
    // (Dictionaries, Commentaries) shows there.
    watched.folders.push_back(w.RootPath);
    if (w.Contour() == contours::Dictionaries) {
        for (std::uint8_t pane = 0; pane < 2; ++pane) {
            watched.folders.push_back(DictionaryFolder(w, pane));
        }
        watched.contourFolders = watched.folders.size();
        return watched;
    }
    const std::string folder = ContourFolder(w, w.Contour(), true);
    if (folder != w.RootPath) {
        watched.folders.push_back(folder);
    }
    watched.contourFolders = watched.folders.size();
    // Right after the listing of a contour of more module folders than are watched (no other
    // listing since), its count stands for the folder's.
    if (w.ListedModulesAt == w.Listings && w.Listings != 0 && w.ListedModulesFolder == folder &&
        w.ListedModuleFolders > limit) {
        watched.complete = false;
        return watched;
    }
    const std::vector<std::string> modules = w.services.fs.listSubfolders(folder);
    const std::size_t listed =
        static_cast<std::size_t>(w.List1[0].count()) + static_cast<std::size_t>(w.List1[1].count());
    if (modules.size() > limit) {
        watched.complete = false;
        return watched;
    }
    for (const std::string& name : modules) {
        watched.folders.push_back(JoinPath(folder, name));
    }
    if (modules.size() + listed > limit) {
        watched.complete = false;
        return watched;
    }
    for (std::uint8_t pane = 0; pane < 2; ++pane) {
        for (const std::string& entry : w.List1[pane].entries()) {
            watched.files.push_back(
                JoinPath(JoinPath(folder, entry), DescriptorFileName(pane == 0)));
        }
    }
    return watched;
}

}  // namespace vmu
