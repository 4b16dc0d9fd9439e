#include "events/key_table.h"

#include "categories/module_categories.h"
#include "events/another_library.h"
#include "events/archive_install.h"
#include "events/exit_view.h"
#include "events/refresh_contour.h"
#include "events/side_view.h"
#include "events/undo_change.h"
#include "launch/launch_host.h"
#include "launch/open_selected.h"
#include "operations/descriptor_editor.h"
#include "operations/mark_entries.h"
#include "operations/move_module.h"
#include "report/report_driver.h"
#include "search/title_search.h"
#include "window/frm_main.h"
#include "window/help.h"
#include "window/keys.h"
#include "window/window_modes.h"

// What each key does in each mode. The window sees every key before the focused control; the
// modes are those of window/window_modes.h: normal (both lists), help (the help text over
// both), and the side views over the inactive list, quick view and category editing.
//
// clang-format off
// Key     Normal              Help                    Quick view            Category editing
// F1      help                help (again)            help                  help
// F2      contents page of the contour, of all contours from the help entry (any mode)
// F3      quick view          quick view of the entry the view again        the ticks again
// F4      the descriptor in the editor (any mode; with Combo1 focused it opens its list)
// F6      move the entry      beep                    move, view follows    move, ticks follow
// F7      open the entry's folder, or the help text's link (any mode)
// F8      language (Bibles), categories of a book; beep elsewhere          add/delete a category
// F9      focus and drop Combo1 (any mode)
// F10     nothing to leave    back to normal          back to normal        back, unsaved
// F11     title search (any mode)
// F12     start the host on the entry (any mode)
// Ctrl+O  another library (any mode): the chooser over the window as it stands; a cancel
//         leaves it so, a library chosen loads as at the start, in the normal mode (ticks
//         unsaved, as Esc leaves them)
// Ctrl+R  the contour again, keeping the selection, pane, mode and scroll; beep under the
//         help entry (help text, search results) and in category editing
// Ctrl+I  install from zip archives into the active list's state (any mode but category
//         editing); so does a drop of .zip files on either list, into that list's state
// Enter   upper button: move  close                   close                 save the ticks
// Esc     lower button: quit  close                   close                 close (unsaved)
// Insert  mark the entry, on  beep                    beep                  beep
// Ctrl+A  mark all, or none   beep (in a text pane, its own: select the text)
// clang-format on
//
// Ctrl+Z undoes the last change vmu made and Ctrl+Shift+Z (or Ctrl+Y) makes it again, in the
// normal mode; in help and the side views they are refused (events/undo_change.cpp).
//
// Enter and Esc press the buttons (events/buttons.cpp reads which from their captions); a list
// entry double-clicked opens quick view in normal and help mode and the editor in a side view
// (events/list_events.cpp).

namespace vmu {

void HandleKeyDown(frmMain& w, int keyCode)
{
    switch (keyCode) {
    case keys::F1: ShowHelp(w); break;
    case keys::F2: MakeReport(w); break;
    case keys::F3: ShowSideView(w); break;
    case keys::F4:
        // With Combo1 focused F4 is left to it: it opens the drop-down list.
        if (!w.ComboFocused) {
            EditDescriptor(w, IShell::WindowStyle::Normal);
        }
        break;
    case keys::F6: MoveModule(w); break;
    case keys::F7: OpenSelected(w); break;
    case keys::F8:
        if (EditCategories(w)) {
            ShowChangedDescriptor(w);
        }
        break;
    case keys::F9:
        // The list is opened here, not by a key sent to Combo1: keys typed after F9 and
        // queued already would reach the closed box before such a key, Down changing the
        // contour and Enter pressing the upper button.
        w.setFocus(Control::Combo1);
        w.MenuDropped = true;
        w.Combo1.dropped = true;
        break;
    case keys::F10: ExitViewMode(w); break;
    case keys::F11: SearchTitles(w); break;
    case keys::F12: LaunchHost(w); break;
    case keys::CtrlO: ChooseAnotherLibrary(w); break;
    case keys::CtrlI: InstallChosenArchives(w); break;
    case keys::CtrlZ: UndoChange(w); break;
    case keys::CtrlShiftZ:
    case keys::CtrlY: RedoChange(w); break;
    case keys::Insert: MarkSelected(w); break;
    case keys::CtrlA: MarkAll(w); break;
    case keys::CtrlR: RefreshByHand(w); break;
    default: break;
    }
}

}  // namespace vmu
