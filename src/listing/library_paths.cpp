#include "listing/library_paths.h"

#include "library/descriptor_reader.h"
#include "library/text.h"
#include "platform/path_join.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {

std::string DictionaryFolder(const frmMain& w, std::uint8_t pane)
{
    const std::string installed = JoinPath(w.RootPath, "Dictionaries");
    return pane == 0 ? installed : JoinPath(installed, "Temp");
}

std::string ContourFolder(const frmMain& w, int contour, bool folder)
{
    const bool commentaries = contour == contours::Commentaries(w.Combo1);
    if (folder) {
        return commentaries ? JoinPath(w.RootPath, "Commentaries") : w.RootPath;
    }
    return commentaries ? "Commentaries/" : "";
}

std::string SearchResultFolder(const frmMain& w, const std::string& entry)
{
    if (text::startsWith(entry, kCommentariesResultPrefix)) {
        return JoinPath(JoinPath(w.RootPath, "Commentaries"),
                        entry.substr(std::string_view(kCommentariesResultPrefix).size()));
    }
    return JoinPath(w.RootPath, entry);
}

std::string SelectedModuleFolder(const frmMain& w)
{
    const std::string entry = w.List1[w.Pane].selectedText();
    if (entry.empty() || w.Contour() == contours::Dictionaries) {
        return {};
    }
    if (w.HelpEntrySelected()) {
        return w.SearchResultsListed ? SearchResultFolder(w, entry) : std::string{};
    }
    return JoinPath(ContourFolder(w, w.Contour(), true), entry);
}

std::string DescriptorPath(const frmMain& w)
{
    const std::string entry = w.List1[w.Pane].selectedText();
    if (entry.empty()) {
        // Built without an entry, the path would name a file of the root folder itself (the
        // host's own "velmora.ini"), which no command may read as an item or write.
        return {};
    }
    if (w.HelpEntrySelected()) {
        // Entries left over under the help text name nothing; only search results do.
        if (!w.SearchResultsListed || entry.empty()) {
            return {};
        }
        return JoinPath(SearchResultFolder(w, entry), DescriptorFileName(w.Pane == 0));
    }
    if (w.Contour() == contours::Dictionaries) {
        return JoinPath(DictionaryFolder(w, w.Pane), entry);
    }
    return JoinPath(JoinPath(ContourFolder(w, w.Contour(), true), entry),
                    DescriptorFileName(w.Pane == 0));
}

}  // namespace vmu
