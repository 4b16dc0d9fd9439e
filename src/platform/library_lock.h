#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vmu::library_lock {

/// Changes to one library are made one program at a time: each takes the library's lock, an
/// advisory lock on a file of the user's own (in the user's state folder, named after the
/// library's real path), and gives it back when the change is done. The lock file is also the
/// change's journal: it names every temporary file made under the lock (and what a committed
/// group of them is to replace), so that whoever takes the lock next clears what a program
/// killed in the middle of a change left in the tree, or finishes a committed group.

/// Takes the lock of the library at root, or deepens it when this process holds it already.
/// Waits up to waitMs for another holder; false when the lock stays held elsewhere. True
/// without locking anything when no lock file can be made (no writable state folder).
bool Acquire(const std::string& root, int waitMs);
/// Gives back one level of the lock; the last one clears the journal and unlocks.
void Release(const std::string& root);

/// Records a temporary file about to be made under the lock held last. restoreTo names the
/// file it stands in for when it holds an old file set aside: after a kill it is put back
/// there if nothing else took that name, else removed.
void NoteTemporary(const std::string& temporary, const std::string& restoreTo);
/// Records, durably, that the temporary files are complete and each is to replace its target:
/// after a kill the next holder finishes the renames. False when it could not be recorded.
bool CommitRenames(const std::vector<std::pair<std::string, std::string>>& renames);

/// The lock file of a library (for tests and diagnostics); empty without a state folder.
std::string LockFilePath(const std::string& root);

/// The name the user's own files about a library share: sixteen hex digits of a hash of the
/// library's real path, so that every way of naming the same folder finds the same files.
std::string LibraryKey(const std::string& root);

}  // namespace vmu::library_lock
