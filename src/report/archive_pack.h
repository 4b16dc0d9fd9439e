#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vmu {

class frmMain;

/// What writing the archives came to.
struct ArchivesOutcome {
    /// The archives to write, one per archive name the page links.
    std::size_t total = 0;
    /// The archive files written, whole, in the order they were written.
    std::vector<std::string> written;
    /// The items whose archive could not be made or written; the file stays as it was.
    std::vector<std::string> failed;
    /// The user stopped the work: the items after the last one written were left out.
    bool cancelled = false;
};

/// Writes into the folder one zip archive for each installed item the archive-form contents
/// page links, under the name it links: of the selected contour, or of every contour (all).
/// A module's archive holds its folder with every file under it ("NAME/...", a commentary's
/// "Commentaries/NAME/..."), a dictionary's the files of its base name in the dictionaries'
/// folder ("Dictionaries/NAME.idx", "Dictionaries/NAME.htm"...): each name is its path below
/// the root folder; items whose links name the same archive share it. Every archive replaces its
/// file atomically; the progress box names the item and may cancel between two archives. With all,
/// the lists end up showing the dictionaries, as after the page of every contour.
ArchivesOutcome WriteArchives(frmMain& w, bool all, const std::string& folder);

}  // namespace vmu
