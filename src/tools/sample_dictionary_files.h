#pragma once

#include "tools/sample_folder_writer.h"
#include "tools/sample_plans.h"

namespace vmu::sample {

/// A dictionary's index of headwords and its page. All its random numbers come from the
/// plan's seed.
FolderJob dictionaryFiles(const DictionaryPlan& plan);

}  // namespace vmu::sample
