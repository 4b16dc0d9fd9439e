/*
 * Takes file stamps for a list of folder names in two rounds and judges cache lookups against
 * them. A constructor fills m_names and starts the first round at once, so the caller can work
 * while it runs. holds() waits for that round, uses its results to choose the names for a second
 * one, and compares both sets with the lookups. Threads share m_names and m_stamps without a lock;
 * the result vectors get their full size beforehand, and slices never overlap.
 */
#include "listing/stamp_checks.h"

#include <algorithm>
#include <exception>

#include "library/descriptor_reader.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "platform/usable_processors.h"

namespace vmu {

ParallelStampChecks::ParallelStampChecks(IFileSystem& fs, const std::string& folder,
                                         const std::vector<std::string>& names)
    : m_stamps(fs.stampsBelow(folder)), m_installed(names.size()), m_reserve(names.size())
{
    m_names.reserve(names.size());
    for (const std::string& name : names) {
        m_names.emplace_back(name);
    }
    // Started last, because the threads read m_names, which must not change from here on.
    start(nullptr, true, m_names.size());
}

ParallelStampChecks::ParallelStampChecks(IFileSystem& fs, const std::string& folder,
                                         std::string text, std::span<const std::size_t> ends)
    : m_text(std::move(text)),
      m_stamps(fs.stampsBelow(folder)),
      m_installed(ends.size()),
      m_reserve(ends.size())
{
    m_names.reserve(ends.size());
    // The views point into the member, since the parameter has been moved from. Ends of 3 and 7
    // give the names at [0, 3) and [3, 7).
    const std::string_view all = m_text;
    std::size_t start = 0;
    for (const std::size_t end : ends) {
        m_names.push_back(all.substr(start, end - start));
        start = end;
    }
    this->start(nullptr, true, m_names.size());
}

ParallelStampChecks::~ParallelStampChecks()
{
    // Destroying a std::thread that is still joinable ends the program, and the threads use this
    // object's members.
    join();
}

void ParallelStampChecks::stampSlice(const std::vector<std::size_t>* indexes, bool installed,
                                     std::size_t from, std::size_t to)
{
    // The paths of a slice, relative to the folder, are joined in a string of its own.
    std::string path;
    std::vector<std::optional<FileStamp>>& stamps = installed ? m_installed : m_reserve;
    for (std::size_t k = from; k < to; ++k) {
        // With indexes, k counts places in that list and i is the folder; without them both are
        // the same.
        const std::size_t i = indexes != nullptr ? (*indexes)[k] : k;
        JoinPathInto(path, m_names[i], DescriptorFileName(installed));
        stamps[i] = m_stamps->stamp(path);
    }
}

void ParallelStampChecks::start(const std::vector<std::size_t>* indexes, bool installed,
                                std::size_t count)
{
    const unsigned hardware = UsableProcessors();
    // A count of 0 still gives one thread, with an empty slice.
    const std::size_t threads =
        std::max<std::size_t>(1, std::min<std::size_t>({hardware, kMostCheckThreads, count}));
    // For 10 names on 4 threads the bounds are 0, 2, 5, 7 and 10, so no name is skipped or shared.
    const auto sliceStart = [&](std::size_t k) { return count * k / threads; };
    m_threads.reserve(threads);
    for (std::size_t k = 0; k < threads; ++k) {
        try {
            m_threads.emplace_back(&ParallelStampChecks::stampSlice, this, indexes, installed,
                                   sliceStart(k), sliceStart(k + 1));
        } catch (const std::exception&) {
            // No thread to be had: the slices from this one on are stamped here.
            stampSlice(indexes, installed, sliceStart(k), count);
            // Going on would stamp the same slots again.
            break;
        }
    }
}

void ParallelStampChecks::join()
{
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    // Emptied so that the next round or a later join() finds no thread already joined.
    m_threads.clear();
}

bool ParallelStampChecks::sameNames(const std::vector<std::string>& names) const
{
    return std::equal(names.begin(), names.end(), m_names.begin(), m_names.end());
}

std::vector<std::uint8_t> ParallelStampChecks::holds(
    const std::vector<DescriptorCache::Lookup>& lookups)
{
    // m_installed may be read only after its writers have finished.
    join();
    const std::size_t count = std::min(m_names.size(), lookups.size());
    // Only the reserve descriptors that can still stand are stamped: those of entries kept of
    // them whose installed one is missing or empty.
    std::vector<std::size_t> reserve;
    for (std::size_t i = 0; i < count; ++i) {
        const DescriptorCache::Lookup& lookup = lookups[i];
        if (lookup.entry != nullptr && lookup.sameLimit && lookup.pane == 1 &&
            DescriptorCache::reserveMayStand(m_installed[i])) {
            reserve.push_back(i);
        }
    }
    if (!reserve.empty()) {
        // The threads read this local list through a pointer, so they are joined before it goes
        // away.
        start(&reserve, false, reserve.size());
        join();
    }
    std::vector<std::uint8_t> holds(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        holds[i] = DescriptorCache::holdsAgainst(lookups[i], m_installed[i], m_reserve[i]) ? 1 : 0;
    }
    return holds;
}

}  // namespace vmu
