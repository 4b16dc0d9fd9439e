#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "library/descriptor_cache.h"

namespace vmu {

class IFileSystem;

/// From how many module folders on the checks of a listing are shared out among threads.
inline constexpr std::size_t kParallelChecksFrom = 2048;
/// The most threads that share the checks: a stat is the kernel's work, and more threads than
/// this gain little beside what they cost to start.
inline constexpr unsigned kMostCheckThreads = 8;

/// DescriptorCache::stillHolds of each looked-up module folder of the folder, by their names
/// (one byte each, 1 when it holds), in their order. From parallelFrom folders on, and when the
/// file system may be stamped from any thread, the folders are split into slices checked on
/// several threads at once, each writing only its own slice's bytes; else one after the other
/// on this thread.
std::vector<std::uint8_t> CheckLookups(IFileSystem& fs, const std::string& folder,
                                       const std::vector<std::string>& names,
                                       const std::vector<DescriptorCache::Lookup>& lookups,
                                       std::size_t parallelFrom = kParallelChecksFrom);

}  // namespace vmu
