#include "operations/descriptor_editor.h"

#include <string>

#include "listing/library_paths.h"
#include "operations/operation_texts.h"
#include "platform/i_dialogs.h"
#include "window/frm_main.h"

namespace vmu {

void EditDescriptor(frmMain& w, IShell::WindowStyle style)
{
    // Without a selected entry the path would name no item (the root folder's own files).
    if (w.List1[w.Pane].selected < 0) {
        return;
    }
    const std::string path = DescriptorPath(w);
    if (path.empty()) {
        return;
    }
    // The path goes to the editor as one argument, never through a command interpreter, so
    // blanks, quotes and other characters in it reach the editor unchanged.
#ifdef _WIN32
    const ShellResult result =
        w.services.shell.startProgram("notepad.exe", {path}, w.RootPath, style);
#else
    (void)style;
    const ShellResult result = w.services.shell.openDocument(path);
#endif
    if (!result) {
        w.services.dialogs.warning(texts::EditFailed(path, result.reason), texts::EditTitle);
    }
}

}  // namespace vmu
