#pragma once

#include <cstdint>

namespace vmu {

class frmMain;

/// Display modes of the window.
namespace modes {
inline constexpr std::uint8_t Normal = 2;
inline constexpr std::uint8_t Help = 3;
}  // namespace modes

/// Makes one of the two lists the active pane.
void SetActivePane(frmMain& w, std::uint8_t pane);
/// Returns the window to the normal mode.
void ExitViewMode(frmMain& w);

}  // namespace vmu
