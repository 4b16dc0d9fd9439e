// undo and redo: what Ctrl+Z and Ctrl+Shift+Z do.

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu::cli {
namespace {

// Presses one key in a window freshly opened on root, then reads the outcome from the window: a
// beep first, then a warning, else success.
Outcome Attempt(IFileSystem& fs, const CommandEnvironment& environment, const std::string& root,
                int key)
{
    CommandWindow window(fs, environment, root);
    frmMain& w = window.open();
    window.press(key);
    // This test comes first because Text1 is read below as the note of a finished change.
    if (window.beeper.beeps > 0) {
        return Refusal(w.RefusalReason);
    }
    if (!window.dialogs.warnings.empty()) {
        return Refusal(window.warningText());
    }
    // The note of what was done heads the info pane.
    const std::string& info = w.Text1.text();
    // Text "A\r\nB" gives "A\n"; without a line break find returns npos and substr takes the whole
    // text.
    return {exit_status::Success, info.substr(0, info.find("\r\n")) + "\n", {}};
}

}  // namespace

Outcome UndoCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    // The window works on the file system that Rehearsed passes in, which need not be
    // environment.fs.
    return Rehearsed(
        [](IFileSystem& fs, const CommandRequest& r, const CommandEnvironment& e) {
            return Attempt(fs, e, r.root, keys::CtrlZ);
        },
        request, environment);
}

Outcome RedoCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    return Rehearsed(
        [](IFileSystem& fs, const CommandRequest& r, const CommandEnvironment& e) {
            return Attempt(fs, e, r.root, keys::CtrlShiftZ);
        },
        request, environment);
}

}  // namespace vmu::cli
