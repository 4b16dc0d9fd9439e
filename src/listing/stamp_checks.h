#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "library/descriptor_cache.h"
#include "platform/read_buffer.h"

namespace vmu {

class IFileSystem;

/// From how many module folders on the checks of a listing are shared out among threads.
inline constexpr std::size_t kParallelChecksFrom = 2048;
/// The most threads that share the checks: a stat is the kernel's work, which on Linux grows
/// about evenly with the threads up to the cores (the 42,500 stats of a 50,000 library took
/// 124 ms on one thread, 22 ms on 8 and 13 ms on 15 of 15 cores); the machine's own count of
/// threads bounds them first.
inline constexpr unsigned kMostCheckThreads = 16;

/// The checks of what a cache knows of many module folders of one folder against the disk
/// (DescriptorCache::stillHolds for each), with the stats shared out among threads, each of
/// which stamps a slice of the folders and writes only that slice's slots. The threads start
/// stamping every folder's installed descriptor at once, while this thread looks the folders
/// up in the cache; holds() then stamps the reserve descriptors of the folders the cache knows
/// by them, the same way, and tells which of the entries hold.
class ParallelStampChecks {
public:
    /// The names must stay as they are until holds() returns.
    ParallelStampChecks(IFileSystem& fs, const std::string& folder,
                        const std::vector<std::string>& names);
    /// The same for names written one after another in the text, each ending where ends says;
    /// the checks keep the text.
    ParallelStampChecks(IFileSystem& fs, const std::string& folder, std::string text,
                        std::span<const std::size_t> ends);
    ~ParallelStampChecks();
    ParallelStampChecks(const ParallelStampChecks&) = delete;
    ParallelStampChecks& operator=(const ParallelStampChecks&) = delete;

    /// Whether the entry looked up for each folder, in the order of the names, still holds:
    /// one byte each, 1 when it does.
    std::vector<std::uint8_t> holds(const std::vector<DescriptorCache::Lookup>& lookups);
    /// Whether the checks are of these names, in this order.
    bool sameNames(const std::vector<std::string>& names) const;

private:
    /// Stamps one descriptor of each of the folders at the indexes into the stamps.
    void stampSlice(const std::vector<std::size_t>* indexes, bool installed, std::size_t from,
                    std::size_t to);
    /// Runs stampSlice over slices of count on the threads, started now.
    void start(const std::vector<std::size_t>* indexes, bool installed, std::size_t count);
    void join();

    /// The names' text, when the checks keep it, and the names.
    std::string m_text;
    std::vector<std::string_view> m_names;
    /// The stamps below the folder, taken from every thread.
    std::unique_ptr<IFolderStamps> m_stamps;
    std::vector<std::optional<FileStamp>> m_installed;
    std::vector<std::optional<FileStamp>> m_reserve;
    std::vector<std::thread> m_threads;
};

}  // namespace vmu
