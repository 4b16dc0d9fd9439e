#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vmu {

class frmMain;

/// The handling of the window's events that reaches into the subsystems: the key table, the
/// buttons, the lists, the contour choice and the load. The events floor gives every window
/// its handling; frmMain raises these for the front end's events and for what the procedures
/// do to the controls from code. What only places or marks controls stays in frmMain.
class IWindowEvents {
public:
    virtual ~IWindowEvents() = default;

    virtual void load(frmMain& w) = 0;
    virtual void keyDown(frmMain& w, int keyCode) = 0;
    virtual void command1Click(frmMain& w) = 0;
    virtual void command2Click(frmMain& w) = 0;
    virtual void listClick(frmMain& w, int list) = 0;
    virtual void listDoubleClick(frmMain& w, int list) = 0;
    virtual void listGotFocus(frmMain& w, int list) = 0;
    /// Ctrl+click (range false) or Shift+click (range true) on an entry of a list.
    virtual void listMarkClick(frmMain& w, int list, int index, bool range) = 0;
    virtual void listTyped(frmMain& w, int list, const std::string& text, std::uint64_t timeMs) = 0;
    virtual void comboClick(frmMain& w) = 0;
    virtual void text2GotFocus(frmMain& w) = 0;
    /// Files dropped on a list (local paths, UTF-8).
    virtual void filesDropped(frmMain& /*w*/, int /*list*/,
                              const std::vector<std::string>& /*paths*/)
    {
    }
};

}  // namespace vmu
