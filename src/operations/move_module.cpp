#include "operations/move_module.h"

#include <cstdint>
#include <optional>
#include <string>

#include "library/atomic_replace.h"
#include "library/change_journal.h"
#include "library/descriptor_reader.h"
#include "library/library_change.h"
#include "listing/contour_listing.h"
#include "listing/library_paths.h"
#include "operations/move_marked_modules.h"
#include "operations/move_steps.h"
#include "operations/operation_texts.h"
#include "platform/i_dialogs.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/layout.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

/// The two files of the move; nothing when the entry names no item (an entry left over under
/// the help text).
std::optional<MovePaths> movePaths(const frmMain& w, const std::string& item, std::uint8_t from)
{
    const std::uint8_t to = static_cast<std::uint8_t>(1 - from);
    std::string folder;
    if (w.HelpEntrySelected()) {
        if (!w.SearchResultsListed) {
            return std::nullopt;
        }
        folder = SearchResultFolder(w, item);
    } else if (w.Contour() == contours::Dictionaries) {
        return MovePaths{JoinPath(DictionaryFolder(w, from), item),
                         JoinPath(DictionaryFolder(w, to), item)};
    } else {
        folder = JoinPath(ContourFolder(w, w.Contour(), true), item);
    }
    return MovePaths{JoinPath(folder, DescriptorFileName(from == 0)),
                     JoinPath(folder, DescriptorFileName(to == 0))};
}

/// Whether a file of that name is in the way, hidden ones included.
bool fileInTheWay(IFileSystem& fs, const std::string& path)
{
    return !fs.isDirectory(path) && (fs.isFile(path) || fs.attributes(path) != 0);
}

/// Moves by copying, where the two places are on different volumes and no rename joins them
/// (a dictionary folder mounted elsewhere). A file of the target's name is set aside under a
/// temporary name first, so that it is never read and can be put back; the source is copied
/// beside the target, renamed over it when complete, and deleted last. Returns the warning for
/// the user, or empty text when the file has moved.
std::string moveByCopy(IFileSystem& fs, const std::string& item, const MovePaths& paths)
{
    const std::string& source = paths.source;
    const std::string& target = paths.target;
    std::string aside;
    if (fileInTheWay(fs, target)) {
        aside = TemporaryPathBeside(target);
        fs.noteTemporary(aside, target);
        if (!fs.renameFile(target, aside)) {
            return texts::MoveCopyFailed(item, target);
        }
    }
    std::string leftOver;
    if (!CopyFileAtomically(fs, source, target, &leftOver)) {
        if (!aside.empty()) {
            fs.renameFile(aside, target);
        }
        return leftOver.empty() ? texts::MoveCopyFailed(item, target)
                                : texts::MoveCopyFailedTemporaryLeft(item, target, leftOver);
    }
    if (!fs.removeFile(source)) {
        if (!fs.isFile(source)) {
            // Another program took the source away meanwhile: the copy stands for the item
            // now, and it is not for this move to delete it.
            if (!aside.empty()) {
                fs.removeFile(aside);
            }
            return {};
        }
        // The item would be in both states; take the copy back so that nothing changed.
        const bool undone = aside.empty() ? fs.removeFile(target) : fs.renameFile(aside, target);
        if (!undone) {
            return texts::MoveLeftInBothPlaces(item, source, target);
        }
        return texts::MoveSourceKept(item, source);
    }
    if (!aside.empty()) {
        fs.removeFile(aside);
    }
    return {};
}

// A rename on the same volume changes the state at once, replacing a file of the target's
// name: the item is never in both states or in none, and no byte of it is read. A source that
// is gone, before or during the move, was moved by someone else: nothing is touched then.
std::string moveFile(IFileSystem& fs, const std::string& item, const MovePaths& paths)
{
    if (!fs.isFile(paths.source)) {
        return texts::MoveSourceMissing(item, paths.source);
    }
    if (fs.renameFile(paths.source, paths.target)) {
        return {};
    }
    if (!fs.isFile(paths.source)) {
        return texts::MoveSourceMissing(item, paths.source);
    }
    // Within one folder (a module's descriptor) a refused rename means the folder takes no
    // change, and a copy would only leave a file behind.
    if (PathFolder(paths.source) == PathFolder(paths.target)) {
        return texts::MoveCopyFailed(item, paths.target);
    }
    return moveByCopy(fs, item, paths);
}

}  // namespace

std::optional<MovePaths> MovePathsOf(const frmMain& w, const std::string& item, std::uint8_t from)
{
    return movePaths(w, item, from);
}

// Recorded for its undo together with the bytes of a file of the target's name that it
// replaces.
std::string MoveItemFile(IFileSystem& fs, const std::string& item, const MovePaths& paths,
                         const JournalScope& journal)
{
    std::optional<std::string> replaced;
    if (fs.isFile(paths.source) && fileInTheWay(fs, paths.target)) {
        const std::optional<FilePrefix> kept =
            fs.readOrdinaryFilePrefix(paths.target, kJournalBytesLimit);
        if (kept && !kept->cut()) {
            replaced = kept->bytes;
        } else {
            journal.notKept();
        }
    }
    std::string warning = moveFile(fs, item, paths);
    if (warning.empty()) {
        journal.renamed(paths.source, paths.target, replaced);
    }
    return warning;
}

namespace {

Control listControl(std::uint8_t pane)
{
    return pane == 0 ? Control::List0 : Control::List1;
}

/// In quick view and category editing the side pane moves over the list the item left, so
/// that the list that now holds it, with its selection, stays in sight.
void followSideView(frmMain& w, std::uint8_t from, std::uint8_t to)
{
    w.List1[to].visible = true;
    w.List1[to].tabStop = true;
    if (IsCategoryEditing(w)) {
        w.List1[from].visible = false;
        LayoutCategoryMode(w);
    } else {
        LayoutViewMode(w);
    }
    if (w.Focus == listControl(from)) {
        w.setFocus(listControl(to));
    }
}

}  // namespace

const char* MoveRefusal(const frmMain& w)
{
    const SortedListBox& source = w.List1[w.Pane == 0 ? 0 : 1];
    if (IsHelpMode(w)) {
        return texts::MoveRefusedInHelp;
    }
    if (source.count() == 0) {
        return texts::MoveRefusedEmptyList;
    }
    return nullptr;
}

void MoveModule(frmMain& w)
{
    const std::uint8_t from = w.Pane == 0 ? 0 : 1;
    const std::uint8_t to = static_cast<std::uint8_t>(1 - from);
    SortedListBox& source = w.List1[from];
    SortedListBox& target = w.List1[to];
    if (const char* refusal = MoveRefusal(w)) {
        w.refuse(refusal);
        return;
    }
    if (source.markedCount() > 0) {
        MoveMarkedModules(w);
        return;
    }
    if (source.selected < 0) {
        w.refuse(texts::MoveRefusedNothingSelected);
        return;
    }
    const std::string item = source.selectedText();
    const std::optional<MovePaths> paths = movePaths(w, item, from);
    if (!paths) {
        w.refuse(texts::MoveRefusedNoItem);
        return;
    }
    std::string warning;
    {
        const LibraryChange change(w.services.fs, w.RootPath);
        if (change.held()) {
            const JournalScope journal(w.services.fs, w.RootPath,
                                       texts::MoveDescription(item, to == 1));
            warning = MoveItemFile(w.services.fs, item, *paths, journal);
        } else {
            warning = LibraryBusyText;
        }
    }
    if (!warning.empty()) {
        w.services.dialogs.warning(warning, texts::MoveTitle);
        return;
    }

    // Marks made in the other list meanwhile are not carried past a move.
    source.clearMarks();
    target.clearMarks();
    MoveEntry(w, item, from);
    FollowMovedItems(w, from, target.find(item));
}

int MoveEntry(frmMain& w, const std::string& item, std::uint8_t from)
{
    SortedListBox& source = w.List1[from];
    SortedListBox& target = w.List1[1 - from];
    // One entry out, one in at its sorted place. An entry of the same name in the other list
    // stood for the file just replaced, so it is not doubled.
    source.removeAt(source.find(item));
    int at = target.find(item);
    if (at < 0) {
        at = target.add(item);
    }
    return at;
}

void FollowMovedItems(frmMain& w, std::uint8_t from, int at)
{
    const std::uint8_t to = static_cast<std::uint8_t>(1 - from);
    // The pane changes before the selection so that the selection's handling (the info pane,
    // and in a side view the quick view or the ticks) sees the pane that now holds the item.
    SetActivePane(w, to);
    // A focus left in the source list would take the next Up or Down there, describing one
    // entry while F6 moves another: it follows the item, keeping the selection made below.
    if (!IsSideView(w) && w.Focus == listControl(from)) {
        w.setFocusKeepingSelection(listControl(to));
    }
    w.selectListEntry(to, at);
    ShowCounts(w);
    w.Label1[to].bold = true;
    w.Label1[from].bold = false;
    if (IsSideView(w)) {
        followSideView(w, from, to);
    }
}

}  // namespace vmu
