#pragma once

#include "window/window_events.h"

namespace vmu {

/// The main window's event handling: the one every window of the program is made with.
IWindowEvents& MainWindowEvents();

}  // namespace vmu
