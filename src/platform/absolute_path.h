#pragma once

#include <string>

namespace vmu {

/// A path given on the command line made absolute as the system itself takes it: a relative
/// path is put after the current folder ("." and leading "./" meaning that folder), and the
/// rest stays as given. No ".." is folded away with the name before it: that name may be a
/// symbolic link, which the system follows before it goes up. On Windows it is the system's
/// own full path name. Empty text stays empty; so does the result when the current folder
/// cannot be told.
std::string AbsolutePath(const std::string& path);

/// AbsolutePath of a folder, without separators at its end (unless it is the root).
std::string AbsoluteFolderPath(const std::string& path);

}  // namespace vmu
