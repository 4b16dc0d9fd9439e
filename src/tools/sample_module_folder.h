#pragma once

#include "tools/sample_folder_writer.h"
#include "tools/sample_library.h"
#include "tools/sample_plans.h"

namespace vmu::sample {

/// A module's folder: its descriptor and, unless the options leave them out, a page for every
/// book that is not skipped. All its random numbers come from the plan's seed.
FolderJob moduleFolder(const ModulePlan& plan, const SampleLibrary::Options& options);

}  // namespace vmu::sample
