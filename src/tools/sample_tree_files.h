#pragma once

// The files of a sample library that belong to no module or dictionary.

#include <string>

#include "tools/sample_folder_writer.h"

namespace vmu::sample {

/// The list of every category, in the root.
FolderJob categoryList(const std::string& root);

/// A user's folder: settings and a tab list that open the given Bible.
FolderJob userFolder(const std::string& root, const std::string& userName,
                     const std::string& bible);

/// A folder that holds no module: the fonts, with a note.
FolderJob fontsFolder(const std::string& root);

}  // namespace vmu::sample
