#include "events/another_library.h"

#include <optional>
#include <string>
#include <vector>

#include "events/library_switch_texts.h"
#include "events/start_up.h"
#include "listing/library_choice.h"
#include "listing/library_choice_texts.h"
#include "platform/absolute_path.h"
#include "platform/i_file_system.h"
#include "window/frm_main.h"

namespace vmu {

bool ChooseAnotherLibrary(frmMain& w)
{
    IFileSystem& fs = w.services.fs;
    ISettingsStore& settings = w.services.settings;
    const std::vector<std::string> offered = RecentLibrariesToOffer(fs, settings, w.RootPath);
    const std::optional<std::string> chosen =
        PickLibrary(fs, w.services.dialogs,
                    offered.empty() ? library_choice_texts::kAnotherLibraryNoRecentText
                                    : library_choice_texts::kAnotherLibraryText,
                    offered);
    if (!chosen) {
        return false;
    }
    const std::string root = AbsoluteFolderPath(*chosen);
    // Taken all the same while it is no folder (gone since it was offered), it would leave an
    // empty window on nothing.
    if (!fs.isDirectory(root)) {
        w.refuse(library_switch_texts::FolderGone(root));
        return false;
    }
    // The library left is offered again next time, also when it was never chosen (a --root).
    if (!w.RootPath.empty() && w.RootPath != root) {
        RememberLibrary(settings, w.RootPath);
    }
    RememberLibrary(settings, root);
    StartUpOn(w, root);
    return true;
}

}  // namespace vmu
