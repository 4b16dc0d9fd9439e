/*
 * Holds the window's state and turns toolkit events into calls on the handler object given at
 * construction, or on the layout functions for resizing and the splitter. User choices pass a
 * range check and are stored in the control models first, so a handler already sees the new
 * selection. Focus changes meet in setFocus(), whether they come from the toolkit or from code,
 * and it raises the lost and got handling in order. Simulated keystrokes wait in a queue until
 * takeInjectedKeys() hands over those that still apply.
 */
#include "window/frm_main.h"

#include "platform/i_beeper.h"

#include "window/captions.h"
#include "window/layout.h"
#include "window/window_events.h"

namespace vmu {

namespace {

/// Combo1 as created: the fixed contours and the help entry.
std::vector<std::string> ContoursAsCreated()
{
    return {contour_entries::Dictionaries, contour_entries::Bibles, contour_entries::OtherBooks,
            contour_entries::Commentaries, contour_entries::Help};
}

}  // namespace

// The parameter rootPath is moved from at once, so files is built from the member RootPath, which
// is declared earlier in the class and therefore set by then.
frmMain::frmMain(Services services_, std::string rootPath, bool largeTextOk, IWindowEvents& events)
    : RootPath(std::move(rootPath)),
      services(services_),
      files(services_.fs, RootPath),
      m_events(events)
{
    // LargeTextOk comes from what the toolkit guarantees of its text control.
    LargeTextOk = largeTextOk;
    Combo1.entries = ContoursAsCreated();
    Command1.caption = captions::MoveAsCreated;
    Command2.caption = captions::Quit;
    PlaceControlsAsCreated(*this);
}

// Works by plain assignment, without selectContour() or setFocus(), so no click or focus handling
// runs on a half-reset window.
void frmMain::resetForLibrary(std::string root)
{
    Ready = false;
    RootPath = std::move(root);
    files.setRoot(RootPath);
    Descriptors.clear();
    UserName.clear();
    Mode = WindowMode::Normal;
    Pane = 0;
    MenuDropped = false;
    SearchResultsListed = false;
    CategoryNamesAtLoad = 0;
    TypeAhead.clear();

    // Assigning the entries directly bypasses setEntry() and insert(), which count the revision
    // themselves; hence the increment by hand below.
    Combo1.entries = ContoursAsCreated();
    Combo1.selected = -1;
    Combo1.dropped = false;
    ++Combo1.revision;
    for (SortedListBox& list : List1) {
        list.clear();
        list.visible = true;
        list.tabStop = true;
    }
    for (Label& label : Label1) {
        label.caption.clear();
    }
    lstCheck.items.clear();
    lstCheck.current = -1;
    lstCheck.visible = false;
    lstCheck.changed();
    Text1.setText({});
    Text2.setText({});
    Text2.visible = false;
    Command1.caption = captions::MoveAsCreated;
    Command2.caption = captions::Quit;
    m_injectedKeys.clear();
}

void frmMain::refuse(std::string_view reason)
{
    services.beeper.beep();
    RefusalReason = reason;
    ++Refusals;
}

void frmMain::onLoad()
{
    m_events.load(*this);
}

void frmMain::onShown()
{
    // Emptied before the focus moves, so that a key sent by the got-focus handling stays queued.
    m_injectedKeys.clear();
    setFocus(Control::List0);
}

void frmMain::onKeyDown(int keyCode)
{
    m_events.keyDown(*this, keyCode);
}

void frmMain::onCommand1Click()
{
    m_events.command1Click(*this);
}

void frmMain::onCommand2Click()
{
    m_events.command2Click(*this);
}

// An index of -1 is valid and takes the selection away; the click handling is raised for it too,
// unlike in selectListEntry().
void frmMain::onListUserSelect(int list, int index)
{
    if (list < 0 || list > 1 || index < -1 || index >= List1[list].count()) {
        return;
    }
    List1[list].selected = index;
    onListClick(list);
}

void frmMain::onListTyped(int list, const std::string& text, std::uint64_t timeMs)
{
    if (list < 0 || list > 1 || text.empty()) {
        return;
    }
    m_events.listTyped(*this, list, text, timeMs);
}

void frmMain::onListClick(int list)
{
    m_events.listClick(*this, list);
}

void frmMain::onListDoubleClick(int list)
{
    m_events.listDoubleClick(*this, list);
}

void frmMain::onListMarkClick(int list, int index, bool range)
{
    m_events.listMarkClick(*this, list, index, range);
}

void frmMain::onListGotFocus(int list)
{
    m_events.listGotFocus(*this, list);
}

// Does nothing, but setFocus() calls it for both lists.
void frmMain::onListLostFocus(int) {}

void frmMain::onComboUserChoice(int index)
{
    if (index < 0 || index >= Combo1.count()) {
        return;
    }
    // Choosing the contour already selected raises the handling again, whereas selectContour()
    // returns early for it.
    Combo1.selected = index;
    Combo1.dropped = false;
    onComboClick();
}

void frmMain::onComboClick()
{
    m_events.comboClick(*this);
}

void frmMain::onComboGotFocus()
{
    ComboFocused = true;
}

// MenuDropped is left as it is here; only the loss of focus clears it.
void frmMain::onComboListClosed()
{
    Combo1.dropped = false;
}

void frmMain::onComboLostFocus()
{
    ComboFocused = false;
    MenuDropped = false;
    Combo1.dropped = false;
}

void frmMain::onText2GotFocus()
{
    m_events.text2GotFocus(*this);
}

void frmMain::onFilesDropped(int list, const std::vector<std::string>& paths)
{
    m_events.filesDropped(*this, list, paths);
}

void frmMain::onCheckToggled(int index, bool checked)
{
    if (index >= 0 && index < lstCheck.count()) {
        lstCheck.items[static_cast<std::size_t>(index)].checked = checked;
        lstCheck.changed();
    }
}

// Moving the highlight does not raise the list's revision, as toggling a check does.
void frmMain::onCheckCurrentChanged(int index)
{
    if (index >= -1 && index < lstCheck.count()) {
        lstCheck.current = index;
    }
}

// The four sizes are stored before the layout runs, since it is handed only the window.
void frmMain::onResize(int outerWidth, int outerHeight, int clientWidth, int clientHeight)
{
    OuterWidth = outerWidth;
    OuterHeight = outerHeight;
    ClientWidth = clientWidth;
    ClientHeight = clientHeight;
    ResizeWindow(*this);
}

void frmMain::onSplitterMouseDown()
{
    SplitterMouseDown(*this);
}

void frmMain::onSplitterMouseMove(int x)
{
    SplitterMouseMove(*this, x);
}

void frmMain::onSplitterMouseUp()
{
    SplitterMouseUp(*this);
}

void frmMain::onFocusChanged(Control control)
{
    setFocus(control);
}

void frmMain::selectListEntry(int list, int index)
{
    if (list < 0 || list > 1 || index < -1 || index >= List1[list].count()) {
        return;
    }
    List1[list].selected = index;
    if (index >= 0) {
        onListClick(list);
    }
}

void frmMain::selectContour(int index)
{
    if (index < 0 || index >= Combo1.count() || index == Combo1.selected) {
        return;
    }
    Combo1.selected = index;
    onComboClick();
}

// The lost handling runs while Focus still names the old control, the got handling once it names
// the new one. From Combo1 to List1, onComboLostFocus() closes the drop-down state, Focus becomes
// List1, then onListGotFocus(1) runs. Asking for the control that already has the focus raises
// nothing, so a toolkit report of a move made from code ends here.
void frmMain::setFocus(Control control)
{
    if (control == Focus) {
        return;
    }
    const Control old = Focus;
    switch (old) {
    case Control::List0: onListLostFocus(0); break;
    case Control::List1: onListLostFocus(1); break;
    case Control::Combo1: onComboLostFocus(); break;
    default: break;
    }
    Focus = control;
    switch (control) {
    case Control::List0: onListGotFocus(0); break;
    case Control::List1: onListGotFocus(1); break;
    case Control::Combo1: onComboGotFocus(); break;
    case Control::Text2: onText2GotFocus(); break;
    default: break;
    }
}

void frmMain::setFocusKeepingSelection(Control list)
{
    // Puts the flag back on every way out, an exception included. It restores the former value and
    // not false, so a nested call leaves the outer call's flag set.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{m_keepSelectionOnFocus, m_keepSelectionOnFocus};
    m_keepSelectionOnFocus = true;
    setFocus(list);
}

void frmMain::sendKey(int keyCode, Control target)
{
    m_injectedKeys.push_back({keyCode, target});
}

// Targets are compared with the focus at the time of taking, not of sending: a Tab sent for Combo1
// is dropped if List0 has the focus by now. Keys that do not match are lost, as the whole queue is
// emptied.
std::vector<int> frmMain::takeInjectedKeys()
{
    std::vector<int> keys;
    for (const InjectedKey& key : m_injectedKeys) {
        if (key.target == Control::None || key.target == Focus) {
            keys.push_back(key.keyCode);
        }
    }
    m_injectedKeys.clear();
    return keys;
}

}  // namespace vmu
