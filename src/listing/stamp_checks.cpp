#include "listing/stamp_checks.h"

#include <algorithm>
#include <exception>
#include <thread>

#include "platform/i_file_system.h"
#include "platform/path_join.h"

namespace vmu {

std::vector<std::uint8_t> CheckLookups(IFileSystem& fs, const std::string& folder,
                                       const std::vector<std::string>& names,
                                       const std::vector<DescriptorCache::Lookup>& lookups,
                                       std::size_t parallelFrom)
{
    const std::size_t count = std::min(names.size(), lookups.size());
    std::vector<std::uint8_t> holds(count, 0);
    const auto check = [&](std::size_t from, std::size_t to) {
        // The paths of a slice are joined in two strings of its own.
        std::string module;
        std::string scratch;
        for (std::size_t i = from; i < to; ++i) {
            if (lookups[i].entry == nullptr) {
                continue;
            }
            JoinPathInto(module, folder, names[i]);
            holds[i] = DescriptorCache::stillHolds(fs, module, lookups[i], scratch) ? 1 : 0;
        }
    };
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = count >= parallelFrom && fs.stampsFromAnyThread()
                                    ? std::min<std::size_t>({hardware, kMostCheckThreads, count})
                                    : 1;
    if (threads <= 1) {
        check(0, count);
        return holds;
    }
    // Slices of nearly equal length; this thread checks the last one.
    const auto sliceStart = [&](std::size_t k) { return count * k / threads; };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    std::size_t unstarted = threads - 1;
    for (std::size_t k = 0; k + 1 < threads; ++k) {
        try {
            helpers.emplace_back(check, sliceStart(k), sliceStart(k + 1));
        } catch (const std::exception&) {
            // No thread to be had: the slices from this one on are checked here.
            unstarted = k;
            break;
        }
    }
    check(sliceStart(unstarted), count);
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return holds;
}

}  // namespace vmu
