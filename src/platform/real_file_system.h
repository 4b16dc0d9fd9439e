#pragma once

#include "platform/i_file_system.h"

namespace vmu {

/// The file system of the machine, through std::filesystem and the C library.
class RealFileSystem final : public IFileSystem {
public:
    bool isFile(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    std::uint32_t attributes(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& suffix) override;
    std::vector<std::string> listSubfolders(const std::string& folder) override;
    std::optional<std::string> readFile(const std::string& path) override;
    std::optional<std::string> readOrdinaryFile(const std::string& path) override;
    std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& path,
                                                     std::size_t maxBytes) override;
#ifndef _WIN32
    // On Windows the interface's defaults stand: no stamps, so nothing is taken as unchanged.
    std::optional<FileRead> readOrdinaryFileInto(const std::string& path, std::size_t maxBytes,
                                                 ReadBuffer& buffer) override;
    std::optional<FileStamp> stamp(const std::string& path) override;
    /// A stamp is one ::stat, which keeps nothing here.
    bool stampsFromAnyThread() const override
    {
        return true;
    }
    /// Each stamp an fstatat from the open folder, which spares the kernel the walk of the
    /// folder's own path for every file.
    std::unique_ptr<IFolderStamps> stampsBelow(const std::string& folder) override;
#endif
    bool writeFile(const std::string& path, const std::string& bytes) override;
    std::unique_ptr<IPieceWriter> openForPieces(const std::string& path) override;
    bool flushFile(const std::string& path) override;
    bool flushFiles(const std::vector<std::string>& paths) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    bool copyFile(const std::string& from, const std::string& to) override;
    bool removeFile(const std::string& path) override;
    bool createFolder(const std::string& path) override;
    bool removeFolder(const std::string& path) override;
    bool removeFolderTree(const std::string& path) override;
    bool renameFolder(const std::string& from, const std::string& to) override;
    bool keepModeOf(const std::string& model, const std::string& path) override;
    void removeStaleTemporaries(const std::string& folder) override;
    bool lockLibrary(const std::string& root, int waitMs) override;
    void unlockLibrary(const std::string& root) override;
    void noteTemporary(const std::string& temporary, const std::string& restoreTo) override;
    bool commitRenames(const std::vector<std::pair<std::string, std::string>>& renames) override;
};

}  // namespace vmu
