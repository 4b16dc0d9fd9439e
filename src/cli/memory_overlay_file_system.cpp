#include "cli/memory_overlay_file_system.h"

#include <algorithm>

#include "library/path_join.h"

namespace vmu::cli {
namespace {

constexpr std::uint32_t kArchiveAttribute = 0x20;

bool EndsWithNoCase(const std::string& name, const std::string& suffix)
{
    if (name.size() < suffix.size()) {
        return false;
    }
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          const auto fold = [](char c) {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                          };
                          return fold(a) == fold(b);
                      });
}

}  // namespace

const MemoryOverlayFileSystem::Change* MemoryOverlayFileSystem::changeOf(
    const std::string& path) const
{
    const auto it = m_files.find(path);
    return it == m_files.end() ? nullptr : &it->second;
}

bool MemoryOverlayFileSystem::folderExists(const std::string& path)
{
    const std::string_view folder = PathFolder(path);
    return folder.empty() || m_disk.isDirectory(std::string(folder));
}

bool MemoryOverlayFileSystem::isFile(const std::string& path)
{
    if (const Change* change = changeOf(path)) {
        return change->has_value();
    }
    return m_disk.isFile(path);
}

bool MemoryOverlayFileSystem::isDirectory(const std::string& path)
{
    return m_disk.isDirectory(path);
}

std::uint32_t MemoryOverlayFileSystem::attributes(const std::string& path)
{
    if (const Change* change = changeOf(path)) {
        return change->has_value() ? kArchiveAttribute : 0u;
    }
    return m_disk.attributes(path);
}

std::vector<std::string> MemoryOverlayFileSystem::listFiles(const std::string& folder,
                                                            const std::string& suffix)
{
    std::vector<std::string> names = m_disk.listFiles(folder, suffix);
    if (m_files.empty()) {
        return names;
    }
    std::erase_if(names, [&](const std::string& name) {
        const Change* change = changeOf(JoinPath(folder, name));
        return change != nullptr && !change->has_value();
    });
    for (const auto& [path, change] : m_files) {
        if (!change || PathFolder(path) != folder) {
            continue;
        }
        const std::string name(PathLeaf(path));
        if (EndsWithNoCase(name, suffix) &&
            std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string> MemoryOverlayFileSystem::listSubfolders(const std::string& folder)
{
    // Nothing the program does creates or removes a folder.
    return m_disk.listSubfolders(folder);
}

std::optional<std::string> MemoryOverlayFileSystem::readFile(const std::string& path)
{
    if (const Change* change = changeOf(path)) {
        return *change;
    }
    return m_disk.readFile(path);
}

std::optional<FilePrefix> MemoryOverlayFileSystem::readOrdinaryFilePrefix(const std::string& path,
                                                                          std::size_t maxBytes)
{
    const Change* change = changeOf(path);
    if (change == nullptr) {
        // Unchanged: the disk reads the part alone.
        return m_disk.readOrdinaryFilePrefix(path, maxBytes);
    }
    if (!change->has_value()) {
        return std::nullopt;
    }
    FilePrefix prefix;
    prefix.bytes.assign(**change, 0, maxBytes);
    prefix.size = (*change)->size();
    return prefix;
}

bool MemoryOverlayFileSystem::writeFile(const std::string& path, const std::string& bytes)
{
    // As on the disk: a file cannot be written into a folder that does not exist, nor over
    // a folder.
    if (path.empty() || !folderExists(path) || m_disk.isDirectory(path)) {
        return false;
    }
    m_files[path] = bytes;
    return true;
}

bool MemoryOverlayFileSystem::flushFile(const std::string& path)
{
    if (const Change* change = changeOf(path)) {
        return change->has_value();
    }
    return m_disk.isFile(path);
}

bool MemoryOverlayFileSystem::renameFile(const std::string& from, const std::string& to)
{
    std::optional<std::string> bytes = readFile(from);
    if (!bytes || !folderExists(to) || m_disk.isDirectory(to)) {
        return false;
    }
    m_files[to] = std::move(bytes);
    if (from != to) {
        m_files[from] = std::nullopt;
    }
    return true;
}

bool MemoryOverlayFileSystem::copyFile(const std::string& from, const std::string& to)
{
    std::optional<std::string> bytes = isFile(from) ? readFile(from) : std::nullopt;
    if (!bytes || !folderExists(to) || m_disk.isDirectory(to)) {
        return false;
    }
    m_files[to] = std::move(bytes);
    return true;
}

bool MemoryOverlayFileSystem::removeFile(const std::string& path)
{
    if (const Change* change = changeOf(path)) {
        if (!change->has_value()) {
            return false;
        }
    } else if (m_disk.isDirectory(path) || (!m_disk.isFile(path) && m_disk.attributes(path) == 0)) {
        return false;
    }
    m_files[path] = std::nullopt;
    return true;
}

std::optional<std::string> MemoryOverlayFileSystem::written(const std::string& path) const
{
    const Change* change = changeOf(path);
    return change == nullptr ? std::nullopt : *change;
}

}  // namespace vmu::cli
