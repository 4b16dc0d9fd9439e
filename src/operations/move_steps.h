#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vmu {

class frmMain;
class IFileSystem;
class JournalScope;

// The steps of a move that the move of one item and the move of the marked ones share.

/// An item's file in its present state and in the other one.
struct MovePaths {
    std::string source;
    std::string target;
};

/// Why no move can start in the window as it is (help mode, an empty active list), or null.
const char* MoveRefusal(const frmMain& w);
/// The two files that move an entry of the list from (0 or 1); nothing when the entry names
/// no item (an entry left over under the help text).
std::optional<MovePaths> MovePathsOf(const frmMain& w, const std::string& item, std::uint8_t from);
/// Moves an item's file to its other place, atomically, and records the move in the journal's
/// scope for its undo. Returns the warning for the user, or empty text when the file has moved.
std::string MoveItemFile(IFileSystem& fs, const std::string& item, const MovePaths& paths,
                         const JournalScope& journal);
/// Takes a moved item's entry out of the list from and puts it into the other one; returns
/// its index there.
int MoveEntry(frmMain& w, const std::string& item, std::uint8_t from);
/// After the entries have moved: the other pane becomes the active one, its entry at is
/// selected, the counts and titles follow, and so does a side view.
void FollowMovedItems(frmMain& w, std::uint8_t from, int at);

}  // namespace vmu
