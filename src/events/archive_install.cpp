#include "events/archive_install.h"

#include <cstdint>

#include "events/exit_view.h"
#include "library/text.h"
#include "operations/install_archive.h"
#include "operations/install_texts.h"
#include "platform/i_dialogs.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

void install(frmMain& w, const std::vector<std::string>& archives, int list)
{
    if (archives.empty()) {
        return;
    }
    // The lists are refilled with the new item's contour: a quick view over them closes, as a
    // choice of contour closes it.
    if (IsSideView(w)) {
        ExitViewMode(w);
    }
    InstallArchives(w, archives, static_cast<std::uint8_t>(list == 0 ? 0 : 1));
}

}  // namespace

void InstallChosenArchives(frmMain& w)
{
    // The ticks of category editing are not to be dropped by a command that lists anew.
    if (IsCategoryEditing(w)) {
        w.refuse(texts::InstallRefusedInCategoryEditing);
        return;
    }
    install(w,
            w.services.dialogs.chooseFiles(texts::InstallChooserTitle, texts::InstallChooserFilter),
            w.Pane);
}

void InstallDroppedArchives(frmMain& w, int list, const std::vector<std::string>& paths)
{
    if (IsCategoryEditing(w)) {
        w.refuse(texts::InstallRefusedInCategoryEditing);
        return;
    }
    std::vector<std::string> archives;
    for (const std::string& path : paths) {
        if (text::endsWith(text::lower(path), ".zip")) {
            archives.push_back(path);
        }
    }
    install(w, archives, list);
}

}  // namespace vmu
