#include "launch/open_selected.h"

#include "library/descriptor_reader.h"
#include "library/utf8.h"
#include "listing/library_paths.h"
#include "platform/i_dialogs.h"
#include "platform/i_shell.h"
#include "platform/path_join.h"
#include "platform/shell_texts.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

constexpr std::size_t kIdx = 3;  // "idx"

/// A folder as handed to the shell: ending in the separator.
std::string AsFolder(const std::string& folder)
{
    return folder.empty() ? std::string{} : JoinPath(folder, "");
}

}  // namespace

std::string CutRight(std::string_view text, std::size_t n)
{
    const std::size_t length = Utf8::length(text);
    if (length <= n) {
        return {};
    }
    return std::string(text.substr(0, Utf8::offsetOf(text, length - n)));
}

std::string PathToOpen(const frmMain& w)
{
    const SortedListBox& list = w.List1[w.Pane];
    if (w.HelpEntrySelected()) {
        // Search results stay listed beneath the help text that F1 lays over them; while that
        // text is shown, F7 keeps the promise of the help and opens the root folder.
        const bool helpTextShown = IsHelpMode(w) && w.Text2.visible;
        if (!helpTextShown && w.SearchResultsListed && list.selected >= 0) {
            return AsFolder(SelectedModuleFolder(w));
        }
        return w.RootPath;
    }
    const bool dictionaries = w.Contour() == contours::Dictionaries;
    if (list.selected < 0) {
        return AsFolder(dictionaries ? DictionaryFolder(w, w.Pane)
                                     : ContourFolder(w, w.Contour(), true));
    }
    if (dictionaries) {
        // The pages of reserve dictionaries stay beside the installed ones.
        return JoinPath(DictionaryFolder(w, 0), CutRight(list.selectedText(), kIdx) + "htm");
    }
    // The module's folder: the descriptor's path without its file name (ASCII, so its length
    // in bytes is its length in characters).
    return CutRight(DescriptorPath(w), DescriptorFileName(w.Pane == 0).size());
}

void OpenSelected(frmMain& w)
{
    const std::string path = PathToOpen(w);
    if (path.empty()) {
        return;
    }
    const ShellResult result = w.services.shell.openDocument(path);
    if (!result) {
        w.services.dialogs.warning(shell_texts::OpenFailed(path, result.reason),
                                   shell_texts::kOpenTitle);
    }
}

}  // namespace vmu
