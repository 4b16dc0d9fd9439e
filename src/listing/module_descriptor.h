#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/descriptor_cache.h"
#include "library/descriptor_facts.h"
#include "listing/stamp_checks.h"
#include "platform/read_buffer.h"

namespace vmu {

class TextFiles;

/// The descriptor a module folder is listed by, in the code page bytes stored on disk.
struct ModuleDescriptor {
    std::string bytes;
    /// The list the folder stands in: 0 for the installed descriptor, 1 for the reserve one.
    std::uint8_t pane = 0;
};

/// The rule of which descriptor lists a module folder: the installed one whenever it is not
/// empty, else the reserve one; nothing when both are empty or missing, and the folder is then
/// in neither list. read(pane) gives the pane's descriptor, or nothing for one that is missing
/// or empty; the reserve pane is read only when the installed one gives nothing.
template <typename Read>
auto DescriptorOfFolder(Read&& read) -> decltype(read(std::uint8_t{0}))
{
    for (std::uint8_t pane = 0; pane < 2; ++pane) {
        if (auto found = read(pane)) {
            return found;
        }
    }
    return {};
}

/// The descriptor that decides where a module folder is listed, by DescriptorOfFolder. Read as
/// ReadDescriptorBytes reads it (the obsolete category line repaired, nothing converted), and the
/// reserve one only when the installed one is empty.
std::optional<ModuleDescriptor> ReadModuleDescriptor(const TextFiles& files,
                                                     const std::string& module);

/// A descriptor as ReadModuleDescriptor reads it, with its facts, and the stamp of the file
/// it came from: nothing when it was repaired on the way, or the file system gives none.
struct ModuleDescriptorRead {
    std::string_view bytes;
    std::uint8_t pane = 0;
    DescriptorFacts facts;
    std::optional<FileStamp> stamp;
};

/// Reads one module folder's descriptor after another into the same memory, for a listing:
/// nothing is allocated or cleared per descriptor, and the facts come from one pass.
class ModuleDescriptorReader {
public:
    explicit ModuleDescriptorReader(const TextFiles& files) : m_files(files) {}

    /// The descriptor ReadModuleDescriptor gives for the folder, the obsolete category line
    /// repaired the same way; its views hold until the next read.
    std::optional<ModuleDescriptorRead> read(const std::string& module);

private:
    const TextFiles& m_files;
    ReadBuffer m_buffer;
    std::string m_repaired;
    /// The path of the descriptor being read, joined anew in the same string each time.
    std::string m_path;
};

/// What a listing takes of a module folder's descriptor.
struct ModuleFacts {
    std::uint8_t pane = 0;
    DescriptorFacts facts;
    /// The descriptor's bytes, when it was read now rather than known already.
    std::optional<std::string_view> bytes;
};

/// The facts of module folder after module folder: what the cache knows while the disk shows
/// the descriptor unchanged, else read (as ModuleDescriptorReader reads) and kept in the cache
/// when the file system stamps the file read.
class CachedDescriptorReader {
public:
    /// Without a cache every descriptor is read.
    CachedDescriptorReader(const TextFiles& files, DescriptorCache* cache)
        : m_files(files), m_reader(files), m_cache(cache)
    {
    }

    /// The facts of the folder's descriptor, nothing when it has none; the views hold until the
    /// next call.
    std::optional<ModuleFacts> facts(const std::string& module);
    /// facts() of each named module folder of the folder, given to visit with the name's index
    /// in the order of the names. From parallelFrom names on the cache's entries are checked
    /// against the disk on several threads (ParallelStampChecks) before the first visit, where
    /// the file system may be stamped from any thread; everything
    /// else, the cache and the reads of what changed among it, stays on this thread.
    void factsOfAll(
        const std::string& folder, const std::vector<std::string>& names,
        const std::function<void(std::size_t, const std::optional<ModuleFacts>&)>& visit,
        std::size_t parallelFrom = kParallelChecksFrom);
    /// The module folders of the folder (IFileSystem::listSubfolders), listed while the checks
    /// of factsOfAll run for the names the cache's last listing of the folder found (see
    /// stampAhead): the names to give factsOfAll.
    std::vector<std::string> listModuleFolders(const std::string& folder);
    /// Starts the checks of factsOfAll for the names the cache's last listing of the folder
    /// found, before the folder is listed again, so that the stats run while it is listed;
    /// factsOfAll takes them when it is given the same names, and starts its own otherwise.
    void stampAhead(const std::string& folder, std::size_t parallelFrom = kParallelChecksFrom);

private:
    /// Reads the folder's descriptor and keeps what it found.
    std::optional<ModuleFacts> readAndKeep(const std::string& module);

    const TextFiles& m_files;
    ModuleDescriptorReader m_reader;
    DescriptorCache* m_cache;
    /// The checks stampAhead() started, and their folder.
    std::unique_ptr<ParallelStampChecks> m_ahead;
    std::string m_aheadFolder;
};

}  // namespace vmu
