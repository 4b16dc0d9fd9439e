/*
 * Connects the window to the functions that do its work. The window calls the IWindowEvents
 * interface, and the one shared object behind it forwards the event with its arguments unchanged,
 * so decisions about modes and refusals are made in the functions called.
 */
#include "events/main_window_events.h"

#include "events/archive_install.h"
#include "events/buttons.h"
#include "events/contour_selection.h"
#include "events/key_table.h"
#include "events/list_events.h"
#include "events/start_up.h"
#include "operations/mark_entries.h"

namespace vmu {
namespace {

// A field added here would be shared by all windows; what belongs to one window goes in frmMain.
class Handling final : public IWindowEvents {
public:
    void load(frmMain& w) override { StartUp(w); }
    void keyDown(frmMain& w, int keyCode) override { HandleKeyDown(w, keyCode); }
    void command1Click(frmMain& w) override { Command1Click(w); }
    void command2Click(frmMain& w) override { Command2Click(w); }
    void listClick(frmMain& w, int list) override { ListClick(w, list); }
    void listDoubleClick(frmMain& w, int list) override { ListDoubleClick(w, list); }
    void listGotFocus(frmMain& w, int list) override { ListGotFocus(w, list); }
    void listMarkClick(frmMain& w, int list, int index, bool range) override
    {
        MarkByClick(w, list, index, range);
    }
    void listTyped(frmMain& w, int list, const std::string& text, std::uint64_t timeMs) override
    {
        ListTyped(w, list, text, timeMs);
    }
    void comboClick(frmMain& w) override { Combo1Click(w); }
    void text2GotFocus(frmMain& w) override { Text2GotFocus(w); }
    // Paths arrive unfiltered; InstallDroppedArchives keeps those ending in .zip in any letter
    // case.
    void filesDropped(frmMain& w, int list, const std::vector<std::string>& paths) override
    {
        InstallDroppedArchives(w, list, paths);
    }
};

}  // namespace

IWindowEvents& MainWindowEvents()
{
    // The handling holds no state of its own: one serves every window.
    static Handling handling;
    // Created on the first call and alive until the program ends, so callers do not own it.
    return handling;
}

}  // namespace vmu
