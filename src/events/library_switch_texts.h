#pragma once

// The texts of opening another library from the window.

#include <string>

namespace vmu::library_switch_texts {

/// The chosen folder is not there (any more).
inline std::string FolderGone(const std::string& folder)
{
    return "Папки нет: " + folder;
}

}  // namespace vmu::library_switch_texts
