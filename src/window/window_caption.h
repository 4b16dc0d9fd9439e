#pragma once

#include <string>
#include <string_view>

namespace vmu {

/// The name the title bar gives a library: its folder's own name, the last part of the path;
/// the whole path for a drive's or the file system's root, which has no name of its own.
std::string LibraryFolderName(std::string_view root);

/// The window's caption on the library at root: the program's name, then the library's.
std::string WindowCaption(std::string_view root);

}  // namespace vmu
