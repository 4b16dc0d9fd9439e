#include "events/buttons.h"

#include "categories/module_categories.h"
#include "events/exit_view.h"
#include "library/text.h"
#include "operations/move_module.h"
#include "window/captions.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {

void Command1Click(frmMain& w)
{
    const std::string& caption = w.Command1.caption;
    if (text::contains(caption, "F6")) {
        if (IsHelpMode(w)) {
            // A list that got the focus in help mode wrote a move caption; put it back.
            w.Command1.caption = captions::Close;
        } else {
            MoveModule(w);
        }
    } else if (text::contains(caption, "F10")) {
        ExitViewMode(w);
    } else if (text::contains(caption, "(Enter)")) {
        SaveModuleCategories(w);
    }
}

void Command2Click(frmMain& w)
{
    // In category editing the button reads "Закрыть (F10)" and closes the editing, as F10
    // does, rather than the whole program with the ticks unsaved.
    if (text::contains(w.Command1.caption, "F10") || IsCategoryEditing(w)) {
        ExitViewMode(w);
    } else {
        w.close();
    }
}

}  // namespace vmu
