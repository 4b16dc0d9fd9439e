#pragma once

#include "window/controls.h"

namespace vmu {

class frmMain;

/// The keyboard and mouse as a toolkit would deliver them, for driving the window without
/// one (tests, scripts): every key goes through the window's key handling first, then to the
/// focused control's own handling (Tab moves the focus, Enter and Esc work the buttons, F4
/// opens the drop-down list); the keystrokes the window sends itself follow once the
/// current handling has returned.
class SimulatedInput {
public:
    explicit SimulatedInput(frmMain& w) : m_w(w) {}

    void press(int keyCode);
    void clickCommand1();
    void clickCommand2();
    /// A mouse click on an entry: the list gets the focus, then the entry is picked.
    void clickListEntry(int list, int index);
    void doubleClickListEntry(int list, int index);
    /// A contour chosen with the mouse from the drop-down list.
    void chooseContour(int index);
    /// A contour chosen from the drop-down list that is open already (after F9).
    void chooseFromOpenList(int index);
    void focus(Control control);
    void toggleCheck(int index);

private:
    void controlHandles(int keyCode);
    /// A focused control that was hidden passes the focus on, as the toolkit does.
    void keepFocusVisible();
    void deliverInjectedKeys();

    frmMain& m_w;
};

}  // namespace vmu
