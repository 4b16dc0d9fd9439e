#pragma once

#include <array>
#include <optional>

#include "window/controls.h"

namespace vmu {

class frmMain;

/// The controls that can hold the keyboard focus, in tab order: Tab goes forward, Shift+Tab
/// back, both round from one end to the other. A control the focus cannot take is passed over.
inline constexpr std::array<Control, 8> kTabOrder = {
    Control::List0,    Control::List1, Control::Combo1, Control::Command2,
    Control::Command1, Control::Text1, Control::Text2,  Control::lstCheck};

/// The control is shown: the lists, the text panes and the check list can be hidden, the
/// contour selector and the buttons never are. False for Control::None.
bool IsShown(const frmMain& w, Control control);

/// Tab stops at the control: it is shown and, for a list, marked a tab stop (a list that only
/// stands beside a view is not).
bool TakesTabFocus(const frmMain& w, Control control);

/// The control after `from` in the tab order (before it when backwards) that takes the focus;
/// from a control outside the order, the first one (the last one) that does; `from` itself
/// when no other does.
Control NextInTabOrder(const frmMain& w, Control from, bool backwards = false);

/// The button a key clicks, wherever the focus is: Enter the default button (Command1), or
/// Command2 while that holds the focus; Esc the cancel button (Command2). Control::None for
/// any other key, which is the focused control's own.
Control ButtonForKey(int keyCode, Control focus);

/// Clicks the button that ButtonForKey names for the key; false when it names none. While
/// Combo1's list is open and focused, Enter chooses its contour and Esc closes it instead.
bool ClickButtonForKey(frmMain& w, int keyCode);

/// Where the focus goes when the control that holds it has been hidden: on in the tab order,
/// as Tab would take it, or Control::None when no other control takes it. Nothing while the
/// focused control is shown (or nothing holds the focus).
std::optional<Control> FocusFallBack(const frmMain& w);

}  // namespace vmu
