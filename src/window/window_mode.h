#pragma once

#include <cstdint>
#include <ostream>

namespace vmu {

/// The window's modes, numbered as the window has always stored them. A side view (quick view
/// or category editing) shows over the inactive list; its number is the pane of the list whose
/// entry it shows.
enum class WindowMode : std::uint8_t {
    SideViewOfInstalled = 0,
    SideViewOfReserve = 1,
    Normal = 2,
    Help = 3,
};

/// The side view of the entries of a pane (0 installed, 1 reserve).
inline WindowMode SideViewOf(std::uint8_t pane)
{
    return pane == 0 ? WindowMode::SideViewOfInstalled : WindowMode::SideViewOfReserve;
}

/// The pane whose entry a side view shows.
inline std::uint8_t PaneOf(WindowMode sideView)
{
    return sideView == WindowMode::SideViewOfInstalled ? 0 : 1;
}

inline std::ostream& operator<<(std::ostream& out, WindowMode mode)
{
    return out << static_cast<int>(mode);
}

}  // namespace vmu
