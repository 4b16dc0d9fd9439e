#pragma once

#include "platform/real_file_system.h"
#include "platform/services.h"
#include "platform/shell_texts.h"
#include "platform/system_user_info.h"
#include "qt/qt_beeper.h"
#include "qt/qt_busy_indicator.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_main_window.h"
#include "qt/qt_settings_store.h"
#include "qt/qt_shell.h"

namespace vmu {

/// The window's services on the desktop: the machine's file system and user, Qt's boxes,
/// shell, settings, beep and hourglass.
struct DesktopServices {
    RealFileSystem fs;
    QtDialogs dialogs;
    QtShell shell;
    QtSettingsStore settings;
    SystemUserInfo user;
    QtBeeper beeper;
    QtBusyIndicator busy;

    Services services() { return Services{fs, dialogs, shell, settings, user, beeper, busy}; }

    /// Centres the boxes and the hourglass over the window; a box first brings the window up
    /// to date, so that it never stands over a stale list. An opener that fails after the
    /// command that started it has ended is told in a box of its own. The lists follow the
    /// changes made to the library outside the program.
    void attachTo(QtMainWindow& window)
    {
        window.watchContour();
        dialogs.setParentWidget(&window);
        dialogs.setBeforeShow([&window] { window.sync(); });
        busy.setParentWidget(&window);
        shell.setLateFailure([this](const std::string& path, const std::string& reason) {
            dialogs.warning(shell_texts::OpenFailed(path, reason), shell_texts::kOpenTitle);
        });
    }
};

}  // namespace vmu
