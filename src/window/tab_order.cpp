/*
 * Decides which control gets the keyboard focus next and which button a key clicks. IsShown is the
 * basic test, TakesTabFocus narrows it for the lists, and NextInTabOrder walks kTabOrder with the
 * narrower one. FocusFallBack uses the same walk to leave a hidden control, and ClickButtonForKey
 * passes the click on to frmMain's handlers.
 */
#include "window/tab_order.h"

#include <algorithm>

#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu {

bool IsShown(const frmMain& w, Control control)
{
    switch (control) {
    case Control::List0: return w.List1[0].visible;
    case Control::List1: return w.List1[1].visible;
    case Control::Text1: return w.Text1.visible;
    case Control::Text2: return w.Text2.visible;
    case Control::lstCheck: return w.lstCheck.visible;
    case Control::Combo1:
    case Control::Command2:
    case Control::Command1: return true;
    case Control::None: return false;
    }
    return false;
}

bool TakesTabFocus(const frmMain& w, Control control)
{
    switch (control) {
    case Control::List0: return w.List1[0].visible && w.List1[0].tabStop;
    case Control::List1: return w.List1[1].visible && w.List1[1].tabStop;
    default: return IsShown(w, control);
    }
}

Control NextInTabOrder(const frmMain& w, Control from, bool backwards)
{
    const int n = static_cast<int>(kTabOrder.size());
    const auto found = std::find(kTabOrder.begin(), kTabOrder.end(), from);
    // From outside the order the search starts just before its first control (after its last).
    const int at = found != kTabOrder.end() ? static_cast<int>(found - kTabOrder.begin())
                   : backwards              ? 0
                                            : n - 1;
    // Step n lands on the starting control again, so it is tried last, after the others.
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: one step back
        // from 0 gives -1, then 7 of 8.
        const int i = ((at + (backwards ? -step : step)) % n + n) % n;
        const Control candidate = kTabOrder[static_cast<std::size_t>(i)];
        if (TakesTabFocus(w, candidate)) {
            return candidate;
        }
    }
    return from;
}

Control ButtonForKey(int keyCode, Control focus)
{
    switch (keyCode) {
    case keys::Enter: return focus == Control::Command2 ? Control::Command2 : Control::Command1;
    case keys::Escape: return Control::Command2;
    default: return Control::None;
    }
}

bool ClickButtonForKey(frmMain& w, int keyCode)
{
    // While Combo1's list is open Enter and Esc are the list's, even when one reaches the
    // window before the toolkit shows the list: Enter chooses the contour, Esc closes the list.
    if (w.Combo1.dropped && w.Focus == Control::Combo1) {
        switch (keyCode) {
        case keys::Enter: w.onComboUserChoice(w.Combo1.selected); return true;
        case keys::Escape: w.onComboListClosed(); return true;
        // Other keys go on to the button test below, which names no button for them.
        default: break;
        }
    }
    switch (ButtonForKey(keyCode, w.Focus)) {
    case Control::Command1: w.onCommand1Click(); return true;
    case Control::Command2: w.onCommand2Click(); return true;
    default: return false;
    }
}

std::optional<Control> FocusFallBack(const frmMain& w)
{
    if (w.Focus == Control::None || IsShown(w, w.Focus)) {
        return std::nullopt;
    }
    const Control next = NextInTabOrder(w, w.Focus);
    // Getting the same control back means that none takes the focus: it is hidden here, so it
    // cannot be a real answer.
    return next == w.Focus ? Control::None : next;
}

}  // namespace vmu
