#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "library/descriptor_cache.h"
#include "library/text_files.h"
#include "platform/services.h"
#include "window/captions.h"
#include "window/controls.h"
#include "window/type_ahead.h"
#include "window/window_mode.h"

namespace vmu {

class IWindowEvents;

/// The main window as the core holds it: every field of the window state, a model of every
/// control, and the window's events. The events route to the handling the window is made
/// with (the events floor's); the front end forwards its toolkit's events here and draws
/// what is held here.
class frmMain {
public:
    frmMain(Services services, std::string rootPath, bool largeTextOk, IWindowEvents& events);

    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    // ---- Window state, in declaration order ----
    bool SplitterMoving = false;
    bool Ready = false;
    bool ComboFocused = false;
    bool MenuDropped = false;
    std::uint8_t Pane = 0;
    WindowMode Mode = WindowMode::SideViewOfInstalled;
    std::string UserName;
    std::string RootPath;
    bool LargeTextOk = false;

    // ---- Controls ----
    /// The title: the program's name and the library's (window_caption.h).
    std::string Caption = captions::ProgramTitle;
    Rect picTitles;
    ComboBox Combo1;
    Label Label1[2];
    SortedListBox List1[2];
    CheckListBox lstCheck;
    TextBox Text1;
    TextBox Text2;
    Button Command1;
    Button Command2;
    SplitterParts Splitter;

    // ---- The window itself, in 1/1440 inch ----
    int OuterWidth = 4650;  // W, with the border
    int OuterHeight = 5520;
    int ClientWidth = 4650;   // SW
    int ClientHeight = 5520;  // SH
    /// An outer width the core wants the window to take (the minimum width); 0 for none.
    int RequestedOuterWidth = 0;

    /// The control that holds the keyboard focus, as the core sees it.
    Control Focus = Control::None;
    /// Set when the window is to be closed and the program to end.
    bool CloseRequested = false;
    /// The lists hold title search results (entries are module folders relative to the root).
    bool SearchResultsListed = false;
    /// While the results listed are those of a corrected query (the typed one found nothing),
    /// the note of the info pane that says so; empty when the typed query found them.
    std::string SearchCorrectionNote;
    /// How many names categories.lst held at the load; beyond kMaxCategoryNames only that
    /// many were offered, and the category editing is refused.
    std::size_t CategoryNamesAtLoad = 0;
    /// Why the window last refused a command, for the front end to show beside the beep.
    std::string RefusalReason;
    /// How many commands were refused: a front end tells a new refusal from one it has shown,
    /// also when the reason is the same.
    std::uint64_t Refusals = 0;
    /// How many times a contour was read from the disk into entries (each listing, each new
    /// listing of the shown contour): what a refresh costs is counted in these.
    std::uint64_t Listings = 0;
    /// The folder of module folders a listing went through last, how many folders it found
    /// there, and the count of Listings it made: what watches the contour takes the number
    /// from it instead of going through the folder once more right after.
    std::string ListedModulesFolder;
    std::size_t ListedModuleFolders = 0;
    std::uint64_t ListedModulesAt = 0;
    /// The letters typed into a list in the current run.
    TypeAheadRun TypeAhead;

    Services services;
    TextFiles files;
    /// What the listings learnt of the module folders' descriptors, taken again while the disk
    /// shows them unchanged: choosing a contour again, a search or a report after a listing
    /// look at each descriptor's stamp instead of reading it.
    DescriptorCache Descriptors;

    /// The selected contour (the selected entry of Combo1).
    int Contour() const { return Combo1.selected; }
    /// The help entry (also the title search results) is selected.
    bool HelpEntrySelected() const { return Combo1.selected == Combo1.last(); }

    // ---- Events, forwarded by the front end ----
    void onLoad();
    /// The window is shown for the first time: the keystrokes queued while it was hidden are
    /// dropped and the focus goes to the installed list, which makes it the active pane.
    void onShown();
    void onKeyDown(int keyCode);
    void onCommand1Click();
    void onCommand2Click();
    /// The user picked an entry of a list (mouse or keyboard); raises its click handling.
    void onListUserSelect(int list, int index);
    void onListClick(int list);
    void onListDoubleClick(int list);
    /// The user clicked an entry with Ctrl (range false) or Shift (range true) held: marks.
    void onListMarkClick(int list, int index, bool range);
    void onListGotFocus(int list);
    void onListLostFocus(int list);
    /// Text was typed into a list (letters, digits, signs) at a time in milliseconds.
    void onListTyped(int list, const std::string& text, std::uint64_t timeMs);
    /// The user chose a contour in Combo1 (also the one already selected).
    void onComboUserChoice(int index);
    void onComboClick();
    void onComboGotFocus();
    /// The drop-down list of Combo1 was closed, by a choice or without one (Esc, a click
    /// elsewhere).
    void onComboListClosed();
    void onComboLostFocus();
    void onText2GotFocus();
    /// Local files were dropped on a list (paths in UTF-8).
    void onFilesDropped(int list, const std::vector<std::string>& paths);
    void onCheckToggled(int index, bool checked);
    void onCheckCurrentChanged(int index);
    /// The window was resized (also once when first shown), sizes in 1/1440 inch.
    void onResize(int outerWidth, int outerHeight, int clientWidth, int clientHeight);
    void onSplitterMouseDown();
    /// x is the pointer's horizontal position relative to the grip.
    void onSplitterMouseMove(int x);
    void onSplitterMouseUp();
    /// The control got the keyboard focus through the toolkit (Tab, mouse).
    void onFocusChanged(Control control);

    // ---- What the procedures do to the controls ----
    /// Selects an entry of a list from code, raising its click handling at once.
    void selectListEntry(int list, int index);
    /// Selects an entry of Combo1 from code; raises its click handling unless it is selected
    /// already.
    void selectContour(int index);
    /// Moves the keyboard focus, raising the lost and got focus handling.
    void setFocus(Control control);
    /// Moves the keyboard focus to a list whose selection stands already (the item a move took
    /// there): its got-focus handling keeps that selection instead of selecting the first entry.
    void setFocusKeepingSelection(Control list);
    /// True while setFocusKeepingSelection() moves the focus.
    bool keepsSelectionOnFocus() const { return m_keepSelectionOnFocus; }
    /// Sends a keystroke to the window's own keyboard input: handled after the current handler.
    /// A keystroke meant for one control (the Tab that moves the focus on from Combo1) is
    /// dropped when the focus has left that control by then.
    void sendKey(int keyCode, Control target = Control::None);
    /// The keystrokes sent and not yet delivered that still apply, oldest first.
    std::vector<int> takeInjectedKeys();
    /// Refuses the command under way: the beep, and the reason kept for the front end to show.
    void refuse(std::string_view reason);
    /// Asks for the window to be closed.
    void close() { CloseRequested = true; }
    /// Puts the window back as it is created, on the library at root, for the load to run
    /// again: the fixed contours only, empty lists, no categories, no view, not ready. The size,
    /// the places of the controls and the focus stay.
    void resetForLibrary(std::string root);

private:
    struct InjectedKey {
        int keyCode;
        Control target;
    };
    std::deque<InjectedKey> m_injectedKeys;
    bool m_keepSelectionOnFocus = false;
    IWindowEvents& m_events;
};

}  // namespace vmu
