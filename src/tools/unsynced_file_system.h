#pragma once

#include "platform/i_file_system.h"

namespace vmu {

/// Passes every operation to another file system but does not force files onto the disk.
/// Sample trees are throwaway data, and syncing each of their hundreds of thousands of small
/// files would make writing a large one take minutes instead of seconds.
class UnsyncedFileSystem final : public IFileSystem {
public:
    explicit UnsyncedFileSystem(IFileSystem& inner) : m_inner(inner) {}

    bool isFile(const std::string& path) override { return m_inner.isFile(path); }
    bool isDirectory(const std::string& path) override { return m_inner.isDirectory(path); }
    std::uint32_t attributes(const std::string& path) override { return m_inner.attributes(path); }
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& suffix) override
    {
        return m_inner.listFiles(folder, suffix);
    }
    std::vector<std::string> listSubfolders(const std::string& folder) override
    {
        return m_inner.listSubfolders(folder);
    }
    std::optional<std::string> readFile(const std::string& path) override
    {
        return m_inner.readFile(path);
    }
    bool writeFile(const std::string& path, const std::string& bytes) override
    {
        return m_inner.writeFile(path, bytes);
    }
    bool flushFile(const std::string&) override { return true; }
    bool renameFile(const std::string& from, const std::string& to) override
    {
        return m_inner.renameFile(from, to);
    }
    bool copyFile(const std::string& from, const std::string& to) override
    {
        return m_inner.copyFile(from, to);
    }
    bool removeFile(const std::string& path) override { return m_inner.removeFile(path); }

private:
    IFileSystem& m_inner;
};

}  // namespace vmu
