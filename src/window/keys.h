#pragma once

namespace vmu {

/// Key codes as the window's key handling sees them.
namespace keys {
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Home = 36;
inline constexpr int Up = 38;
inline constexpr int Down = 40;
inline constexpr int End = 35;
inline constexpr int F1 = 112;
inline constexpr int F2 = 113;
inline constexpr int F3 = 114;
inline constexpr int F4 = 115;
inline constexpr int F5 = 116;
inline constexpr int F6 = 117;
inline constexpr int F7 = 118;
inline constexpr int F8 = 119;
inline constexpr int F9 = 120;
inline constexpr int F10 = 121;
inline constexpr int F11 = 122;
inline constexpr int F12 = 123;
/// Shift+Tab, which the simulated input and the front end pass on as one code.
inline constexpr int BackTab = 0x10009;
/// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, passed on as codes of their own: the letters alone go to
/// the lists.
inline constexpr int CtrlZ = 0x2005A;
inline constexpr int CtrlShiftZ = 0x3005A;
inline constexpr int CtrlY = 0x20059;
}  // namespace keys

}  // namespace vmu
