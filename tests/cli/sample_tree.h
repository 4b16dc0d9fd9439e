#pragma once

#include <gtest/gtest.h>

#include "platform/real_file_system.h"
#include "support/temp_tree.h"
#include "tools/sample_library.h"
#include "tools/unsynced_file_system.h"

namespace vmu::test {

/// Writes a generated library of the given number of modules into a temporary tree.
inline void WriteSampleLibrary(const TempTree& tree, int modules = 60)
{
    RealFileSystem disk;
    UnsyncedFileSystem fs(disk);
    ASSERT_TRUE(SampleLibrary::write(fs, tree.root(), SampleLibrary::Options::forModules(modules)));
}

}  // namespace vmu::test
