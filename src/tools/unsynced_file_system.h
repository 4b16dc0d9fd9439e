#pragma once

#include "platform/forwarding_file_system.h"

namespace vmu {

/// Passes every operation to another file system but does not force files onto the disk.
/// Sample trees are throwaway data, and syncing each of their hundreds of thousands of small
/// files would make writing a large one take minutes instead of seconds.
class UnsyncedFileSystem final : public ForwardingFileSystem {
public:
    explicit UnsyncedFileSystem(IFileSystem& inner) : ForwardingFileSystem(inner) {}

    bool flushFile(const std::string&) override { return true; }
};

}  // namespace vmu
