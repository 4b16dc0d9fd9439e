#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace vmu {

class frmMain;

/// The program's main window on the library at root, made with the program's event handling
/// and loaded as at the program's start (the user name, the categories, the dictionaries
/// listed, the normal mode). largeTextOk is what the caller's text control guarantees. The
/// window is not shown yet: a front end shows it on its screen, a caller without a screen
/// with ShowWithoutScreen; a command works it unshown.
std::unique_ptr<frmMain> OpenMainWindow(const Services& services, std::string root,
                                        bool largeTextOk);

/// Shows a loaded window where there is no screen, as a front end shows it at the program's
/// start: the window reports the size it was created with, then its first show (the
/// keystrokes queued meanwhile are dropped, the focus goes to the installed list).
void ShowWithoutScreen(frmMain& w);

}  // namespace vmu
