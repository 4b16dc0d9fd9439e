#pragma once

#include <vector>

#include "tools/sample_folder_writer.h"
#include "tools/sample_library.h"
#include "tools/sample_tree_layout.h"

namespace vmu::sample {

/// The whole tree as folders to write, and what they hold.
struct LibraryPlan {
    std::vector<FolderTask> tasks;
    int installedModules = 0;
    int reserveModules = 0;
    int installedDictionaries = 0;
    int reserveDictionaries = 0;
};

/// Plans the tree below layout.root; the options must outlive the plan's tasks.
LibraryPlan planLibrary(const TreeLayout& layout, const SampleLibrary::Options& options);

}  // namespace vmu::sample
