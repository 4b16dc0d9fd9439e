#pragma once

#include "platform/i_file_system.h"
#include "platform/real_file_system.h"

namespace vmu {

/// Passes every operation to another file system (the real one by default), so that a wrapper
/// overrides only the operations it changes or watches. The whole-file read of an ordinary
/// file is deliberately not passed on: it keeps its default, which goes through this object's
/// own isFile and readFile, so a wrapper that changes those sees every read. The read of a
/// file's start asks this object's own isFile, then reads the part alone from the other file
/// system: a wrapper that changes or watches reads overrides it beside readFile.
class ForwardingFileSystem : public IFileSystem {
public:
    ForwardingFileSystem() : m_inner(m_real) {}
    explicit ForwardingFileSystem(IFileSystem& inner) : m_inner(inner) {}
    ForwardingFileSystem(const ForwardingFileSystem&) = delete;
    ForwardingFileSystem& operator=(const ForwardingFileSystem&) = delete;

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
    std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& path,
                                                     std::size_t maxBytes) override
    {
        if (!isFile(path)) {
            return std::nullopt;
        }
        return m_inner.readOrdinaryFilePrefix(path, maxBytes);
    }
    bool writeFile(const std::string& path, const std::string& bytes) override
    {
        return m_inner.writeFile(path, bytes);
    }
    std::unique_ptr<IPieceWriter> openForPieces(const std::string& path) override
    {
        return m_inner.openForPieces(path);
    }
    bool flushFile(const std::string& path) override { return m_inner.flushFile(path); }
    bool flushFiles(const std::vector<std::string>& paths) override
    {
        return m_inner.flushFiles(paths);
    }
    bool renameFile(const std::string& from, const std::string& to) override
    {
        return m_inner.renameFile(from, to);
    }
    bool copyFile(const std::string& from, const std::string& to) override
    {
        return m_inner.copyFile(from, to);
    }
    bool removeFile(const std::string& path) override { return m_inner.removeFile(path); }
    bool createFolder(const std::string& path) override { return m_inner.createFolder(path); }
    bool removeFolder(const std::string& path) override { return m_inner.removeFolder(path); }
    bool removeFolderTree(const std::string& path) override
    {
        return m_inner.removeFolderTree(path);
    }
    bool renameFolder(const std::string& from, const std::string& to) override
    {
        return m_inner.renameFolder(from, to);
    }
    bool keepModeOf(const std::string& model, const std::string& path) override
    {
        return m_inner.keepModeOf(model, path);
    }
    void removeStaleTemporaries(const std::string& folder) override
    {
        m_inner.removeStaleTemporaries(folder);
    }
    bool lockLibrary(const std::string& root, int waitMs) override
    {
        return m_inner.lockLibrary(root, waitMs);
    }
    void unlockLibrary(const std::string& root) override { m_inner.unlockLibrary(root); }
    void noteTemporary(const std::string& temporary, const std::string& restoreTo) override
    {
        m_inner.noteTemporary(temporary, restoreTo);
    }
    bool commitRenames(const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_inner.commitRenames(renames);
    }

private:
    RealFileSystem m_real;
    IFileSystem& m_inner;
};

}  // namespace vmu
