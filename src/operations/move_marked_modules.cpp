#include "operations/move_marked_modules.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "library/change_journal.h"
#include "library/library_change.h"
#include "operations/move_module.h"
#include "operations/move_steps.h"
#include "operations/operation_texts.h"
#include "platform/i_dialogs.h"
#include "window/frm_main.h"

namespace vmu {

void MoveMarkedModules(frmMain& w)
{
    if (const char* refusal = MoveRefusal(w)) {
        w.refuse(refusal);
        return;
    }
    const std::uint8_t from = w.Pane == 0 ? 0 : 1;
    SortedListBox& source = w.List1[from];
    SortedListBox& target = w.List1[1 - from];
    const std::vector<std::string> items = source.markedEntries();
    if (items.empty()) {
        MoveModule(w);
        return;
    }
    // Every marked entry has to name an item before any of them moves.
    std::vector<MovePaths> paths;
    paths.reserve(items.size());
    for (const std::string& item : items) {
        std::optional<MovePaths> itemPaths = MovePathsOf(w, item, from);
        if (!itemPaths) {
            w.refuse(texts::MoveRefusedNoItem);
            return;
        }
        paths.push_back(std::move(*itemPaths));
    }

    // One hold of the library for the whole batch; each item still moves on its own, so one
    // that fails leaves its files as they were and the others go on.
    std::vector<std::string> moved;
    std::string reasons;
    int failed = 0;
    {
        const LibraryChange change(w.services.fs, w.RootPath);
        if (!change.held()) {
            w.services.dialogs.warning(LibraryBusyText, texts::MoveTitle);
            return;
        }
        // One operation for the undo: Ctrl+Z takes back every item this F6 moved.
        const JournalScope journal(w.services.fs, w.RootPath,
                                   texts::MoveMarkedDescription(items.size(), from == 0));
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string warning = MoveItemFile(w.services.fs, items[i], paths[i], journal);
            if (warning.empty()) {
                moved.push_back(items[i]);
            } else {
                reasons += (failed > 0 ? "\r\n" : "") + warning;
                ++failed;
            }
        }
    }
    const std::string warning =
        failed == 0 ? std::string()
                    : texts::MarkedMoveFailed(failed, static_cast<int>(items.size()), reasons);
    if (moved.empty()) {
        // Nothing moved: the lists and the marks stay, for another try.
        w.services.dialogs.warning(warning, texts::MoveTitle);
        return;
    }

    source.clearMarks();
    target.clearMarks();
    for (const std::string& item : moved) {
        MoveEntry(w, item, from);
    }
    for (const std::string& item : moved) {
        target.setMarked(target.find(item), true);
    }
    FollowMovedItems(w, from, target.find(moved.front()));
    if (!warning.empty()) {
        w.services.dialogs.warning(warning, texts::MoveTitle);
    }
}

}  // namespace vmu
