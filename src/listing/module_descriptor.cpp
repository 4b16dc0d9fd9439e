#include "listing/module_descriptor.h"

#include "library/code_page_1251.h"
#include "library/descriptor_reader.h"
#include "library/text_files.h"
#include "platform/path_join.h"

namespace vmu {

std::optional<ModuleDescriptor> ReadModuleDescriptor(const TextFiles& files,
                                                     const std::string& module)
{
    return DescriptorOfFolder([&](std::uint8_t pane) -> std::optional<ModuleDescriptor> {
        std::string bytes = ReadDescriptorBytes(files, module, pane);
        if (bytes.empty()) {
            return std::nullopt;
        }
        return ModuleDescriptor{std::move(bytes), pane};
    });
}

std::optional<ModuleDescriptorRead> ModuleDescriptorReader::read(const std::string& module)
{
    return DescriptorOfFolder([&](std::uint8_t pane) -> std::optional<ModuleDescriptorRead> {
        JoinPathInto(m_path, module, DescriptorFileName(pane == 0));
        const std::string& path = m_path;
        const std::optional<FileRead> file = m_files.ReadDescriptorInto(path, m_buffer);
        if (!file || file->length == 0) {
            return std::nullopt;
        }
        ModuleDescriptorRead read;
        read.bytes = std::string_view(m_buffer.data(), file->length);
        read.pane = pane;
        read.facts = ScanDescriptor(read.bytes);
        read.stamp = file->stamp;
        // As ReadDescriptorBytes repairs: a whole file only, and the result stands for no
        // file on the disk as it was read.
        if (!file->cut() && read.facts.obsoleteLine) {
            m_repaired = CodePage1251::encode(
                FixCategoriesKey(m_files, CodePage1251::decode(read.bytes), path));
            read.bytes = m_repaired;
            read.facts = ScanDescriptor(read.bytes);
            read.stamp.reset();
        }
        return read;
    });
}

std::optional<ModuleFacts> CachedDescriptorReader::facts(const std::string& module)
{
    if (m_cache != nullptr) {
        if (std::optional<KnownDescriptor> known =
                m_cache->find(m_files.fileSystem(), module, m_files.descriptorLimit())) {
            return ModuleFacts{known->pane, known->facts, std::nullopt};
        }
    }
    return readAndKeep(module);
}

void CachedDescriptorReader::factsOfAll(
    const std::string& folder, const std::vector<std::string>& names,
    const std::function<void(std::size_t, const std::optional<ModuleFacts>&)>& visit,
    std::size_t parallelFrom)
{
    const std::size_t readLimit = m_files.descriptorLimit();
    IFileSystem& fs = m_files.fileSystem();
    // A keep() under another read limit than the entries' drops them all, and with them the
    // entries looked up ahead: then every folder is taken in turn.
    if (m_cache == nullptr || names.size() < parallelFrom || !fs.stampsFromAnyThread() ||
        !m_cache->keptUnder(readLimit)) {
        std::string module;
        for (std::size_t i = 0; i < names.size(); ++i) {
            JoinPathInto(module, folder, names[i]);
            visit(i, facts(module));
        }
        return;
    }
    // The installed descriptors are stamped on other threads while this one looks the folders
    // up (or finds them as the last listing of the same names did); each folder's path is
    // joined anew in the same string, where it is needed.
    // Checks started ahead for other names than these are dropped (their threads joined)
    // before the lookups replace the names they were started from.
    std::unique_ptr<ParallelStampChecks> checks = std::move(m_ahead);
    if (checks && (m_aheadFolder != folder || !checks->sameNames(names))) {
        checks.reset();
    }
    if (!checks) {
        checks = std::make_unique<ParallelStampChecks>(fs, folder, names);
    }
    const std::vector<DescriptorCache::Lookup> lookups =
        m_cache->lookUpAll(folder, names, readLimit);
    const std::vector<std::uint8_t> holds = checks->holds(lookups);
    std::string module;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An entry that holds is taken without its path, which only dropping it or reading
        // the folder again needs.
        const bool kept = holds[i] != 0;
        if (!kept || lookups[i].entry == nullptr) {
            JoinPathInto(module, folder, names[i]);
        }
        if (std::optional<KnownDescriptor> known = m_cache->take(module, lookups[i], kept)) {
            visit(i, ModuleFacts{known->pane, known->facts, std::nullopt});
        } else {
            visit(i, readAndKeep(module));
        }
    }
}

std::vector<std::string> CachedDescriptorReader::listModuleFolders(const std::string& folder)
{
    stampAhead(folder);
    return m_files.fileSystem().listSubfolders(folder);
}

void CachedDescriptorReader::stampAhead(const std::string& folder, std::size_t parallelFrom)
{
    m_ahead.reset();
    IFileSystem& fs = m_files.fileSystem();
    if (m_cache == nullptr || !fs.stampsFromAnyThread() ||
        !m_cache->keptUnder(m_files.descriptorLimit())) {
        return;
    }
    const std::optional<DescriptorCache::LookedUpNames> last = m_cache->lastLookedUp(folder);
    if (!last || last->ends.size() < parallelFrom) {
        return;
    }
    m_ahead =
        std::make_unique<ParallelStampChecks>(fs, folder, std::string(last->text), last->ends);
    m_aheadFolder = folder;
}

std::optional<ModuleFacts> CachedDescriptorReader::readAndKeep(const std::string& module)
{
    const std::optional<ModuleDescriptorRead> read = m_reader.read(module);
    if (!read) {
        return std::nullopt;
    }
    if (m_cache != nullptr && read->stamp) {
        m_cache->keep(module, read->pane, read->facts, *read->stamp, m_files.descriptorLimit());
    }
    return ModuleFacts{read->pane, read->facts, read->bytes};
}

}  // namespace vmu
