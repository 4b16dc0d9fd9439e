#pragma once

#include <string>

namespace vmu {

/// Removes from a folder the temporary files of ours ("<name>.vmu-tmp-<pid>-<n>") whose
/// writer no longer runs and that have not changed for a minute (a writer on another machine
/// sharing the folder has a process id that means nothing here). Never touches another file.
/// Returns how many it removed.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace vmu
