/*
 * Drives the window by calling its handlers in the order a toolkit would. A key goes to the window
 * first and then to whatever control has the focus; a mouse action calls the matching handlers
 * directly. Keys the window queued for itself meanwhile are delivered only after that handling has
 * returned. The focus and the control contents live in the window, so both sides act on the same
 * state.
 */
#include "support/simulated_input.h"

#include <optional>

#include "window/frm_main.h"
#include "window/keys.h"
#include "window/tab_order.h"

namespace vmu {

void SimulatedInput::press(int keyCode)
{
    if (m_w.CloseRequested) {
        return;
    }
    m_w.onKeyDown(keyCode);
    // Checked again because the key handler itself may have asked to close, and then no control
    // gets the key.
    if (!m_w.CloseRequested) {
        controlHandles(keyCode);
    }
    deliverInjectedKeys();
}

void SimulatedInput::controlHandles(int keyCode)
{
    ComboBox& combo = m_w.Combo1;
    if (combo.dropped) {
        // The open drop-down list takes the keys.
        if (keyCode == keys::Enter) {
            m_w.onComboUserChoice(combo.selected);
        } else if (keyCode == keys::Escape || keyCode == keys::F4) {
            combo.dropped = false;
        } else if (keyCode == keys::Down && combo.selected + 1 < combo.count()) {
            // Only moves the highlight; the window hears of a choice at Enter. With three entries,
            // selected stops at 2.
            ++combo.selected;
        } else if (keyCode == keys::Up && combo.selected > 0) {
            --combo.selected;
        }
        // Returns for unhandled keys too, so Tab neither moves the focus nor reaches the buttons
        // while the list is open.
        return;
    }
    // Enter and Esc work the buttons, wherever the focus is.
    if (ClickButtonForKey(m_w, keyCode)) {
        return;
    }
    switch (keyCode) {
    case keys::Tab:
    case keys::BackTab:
        m_w.setFocus(NextInTabOrder(m_w, m_w.Focus, keyCode == keys::BackTab));
        return;
    case keys::F4:
        if (m_w.Focus == Control::Combo1) {
            combo.dropped = true;
        }
        return;
    case keys::Up:
    case keys::Down: {
        const int step = keyCode == keys::Down ? 1 : -1;
        if (m_w.Focus == Control::List0 || m_w.Focus == Control::List1) {
            const int list = m_w.Focus == Control::List0 ? 0 : 1;
            const int next = m_w.List1[list].selected + step;
            // An arrow at either end does nothing: from entry 0, Up gives -1, and the window isn't
            // told of any selection.
            if (next >= 0 && next < m_w.List1[list].count()) {
                m_w.onListUserSelect(list, next);
            }
        } else if (m_w.Focus == Control::Combo1) {
            // On the closed list an arrow chooses at once, unlike in the open one, where it waits
            // for Enter.
            const int next = combo.selected + step;
            if (next >= 0 && next < combo.count()) {
                m_w.onComboUserChoice(next);
            }
        } else if (m_w.Focus == Control::lstCheck) {
            const int next = m_w.lstCheck.current + step;
            if (next >= 0 && next < m_w.lstCheck.count()) {
                m_w.onCheckCurrentChanged(next);
            }
        }
        return;
    }
    case keys::Space:
        if (m_w.Focus == Control::lstCheck && m_w.lstCheck.current >= 0) {
            toggleCheck(m_w.lstCheck.current);
        }
        return;
    default: return;
    }
}

void SimulatedInput::keepFocusVisible()
{
    if (const std::optional<Control> next = FocusFallBack(m_w)) {
        m_w.setFocus(*next);
    }
}

void SimulatedInput::deliverInjectedKeys()
{
    // The handling just finished may have hidden the focused control, so the focus is settled
    // before the queued keys look at it.
    keepFocusVisible();
    for (;;) {
        // Keys are taken in batches, since handling one may queue more; the loop ends when a take
        // comes back empty or the window is to close.
        const std::vector<int> keys = m_w.takeInjectedKeys();
        if (keys.empty() || m_w.CloseRequested) {
            return;
        }
        for (int key : keys) {
            m_w.onKeyDown(key);
            if (!m_w.CloseRequested) {
                controlHandles(key);
            }
            keepFocusVisible();
        }
    }
}

void SimulatedInput::clickCommand1()
{
    // Focusing also delivers the keys queued by the focus change, so those are handled before the
    // click.
    focus(Control::Command1);
    m_w.onCommand1Click();
    deliverInjectedKeys();
}

void SimulatedInput::clickCommand2()
{
    focus(Control::Command2);
    m_w.onCommand2Click();
    deliverInjectedKeys();
}

void SimulatedInput::clickListEntry(int list, int index)
{
    // Calls the handler rather than focus(), so that keys queued by the focus change wait until
    // the entry is picked.
    m_w.onFocusChanged(list == 0 ? Control::List0 : Control::List1);
    m_w.onListUserSelect(list, index);
    deliverInjectedKeys();
}

void SimulatedInput::doubleClickListEntry(int list, int index)
{
    // The first click is completed, queued keys included, before the double click is reported.
    clickListEntry(list, index);
    m_w.onListDoubleClick(list);
    deliverInjectedKeys();
}

void SimulatedInput::chooseContour(int index)
{
    m_w.onFocusChanged(Control::Combo1);
    m_w.onComboUserChoice(index);
    deliverInjectedKeys();
}

void SimulatedInput::chooseFromOpenList(int index)
{
    m_w.onComboUserChoice(index);
    deliverInjectedKeys();
}

void SimulatedInput::focus(Control control)
{
    m_w.onFocusChanged(control);
    deliverInjectedKeys();
}

void SimulatedInput::toggleCheck(int index)
{
    if (index >= 0 && index < m_w.lstCheck.count()) {
        m_w.onCheckCurrentChanged(index);
        // The row was made current first, as a click would do, and the state passed is the
        // opposite of the present one.
        m_w.onCheckToggled(index, !m_w.lstCheck.items[static_cast<std::size_t>(index)].checked);
    }
}

}  // namespace vmu
