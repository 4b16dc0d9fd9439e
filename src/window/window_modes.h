#pragma once

#include <cstdint>

#include "window/frm_main.h"
#include "window/window_mode.h"

namespace vmu {

// What the window shows, asked by name. Every key and button reads the mode through these.

/// Quick view or category editing over the inactive list.
inline bool IsSideView(const frmMain& w)
{
    return w.Mode == WindowMode::SideViewOfInstalled || w.Mode == WindowMode::SideViewOfReserve;
}
/// The category check list of a module (or of the list itself) is shown.
inline bool IsCategoryEditing(const frmMain& w)
{
    return w.lstCheck.visible;
}
/// Both lists, nothing over them.
inline bool IsNormalMode(const frmMain& w)
{
    return w.Mode == WindowMode::Normal;
}
/// The help text over the whole list area.
inline bool IsHelpMode(const frmMain& w)
{
    return w.Mode == WindowMode::Help;
}
/// Normal or help: no side view.
inline bool IsFullView(const frmMain& w)
{
    return w.Mode == WindowMode::Normal || w.Mode == WindowMode::Help;
}

/// Makes one of the two lists the active pane.
void SetActivePane(frmMain& w, std::uint8_t pane);

}  // namespace vmu
