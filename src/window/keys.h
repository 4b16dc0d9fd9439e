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
inline constexpr int Insert = 45;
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
/// Added to a letter's or digit's code while Ctrl is held: such a chord is a command, never
/// a letter typed into a list.
inline constexpr int Ctrl = 0x20000;
/// Ctrl+O (the same key as Ctrl+Щ on a Russian layout): another library.
inline constexpr int CtrlO = Ctrl + 'O';
/// Ctrl+I (Ctrl+Ш): install from zip archives.
inline constexpr int CtrlI = Ctrl + 'I';
/// Ctrl+Z (Ctrl+Я) undoes; Ctrl+Shift+Z and Ctrl+Y (Ctrl+Н) redo.
inline constexpr int CtrlZ = Ctrl + 'Z';
inline constexpr int CtrlY = Ctrl + 'Y';
/// Shift held as well gives a code of its own only for this chord.
inline constexpr int CtrlShiftZ = 0x10000 + CtrlZ;
/// Ctrl+A (Ctrl+Ф on a Russian layout): mark the whole active list.
inline constexpr int CtrlA = Ctrl + 'A';
/// Ctrl+R (Ctrl+К on a Russian layout): the shown contour listed again.
inline constexpr int CtrlR = Ctrl + 'R';
}  // namespace keys

}  // namespace vmu
