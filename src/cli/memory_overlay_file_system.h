#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/i_file_system.h"

namespace vmu::cli {

/// The disk seen through a layer that keeps every change in memory: reads see the changes
/// made so far, the disk itself is never written. A command runs on it when it must not touch
/// the library (the reading commands) or to learn, before changing anything, whether an
/// operation would be refused.
class MemoryOverlayFileSystem final : public IFileSystem {
public:
    explicit MemoryOverlayFileSystem(IFileSystem& disk) : m_disk(disk) {}

    bool isFile(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    std::uint32_t attributes(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& suffix) override;
    std::vector<std::string> listSubfolders(const std::string& folder) override;
    std::optional<std::string> readFile(const std::string& path) override;
    std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& path,
                                                     std::size_t maxBytes) override;
    /// Read as readOrdinaryFilePrefix reads, without a stamp: the overlay gives none.
    std::optional<FileRead> readOrdinaryFileInto(const std::string& path, std::size_t maxBytes,
                                                 ReadBuffer& buffer) override;
    bool writeFile(const std::string& path, const std::string& bytes) override;
    /// The pieces are kept as they come, never joined into one text: a page of any size is
    /// held once.
    std::unique_ptr<IPieceWriter> openForPieces(const std::string& path) override;
    bool flushFile(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    bool copyFile(const std::string& from, const std::string& to) override;
    bool removeFile(const std::string& path) override;

    /// The bytes a path was given in memory; nothing when it was not written (or was removed).
    std::optional<std::string> written(const std::string& path) const;
    /// The pieces of the file at the path, or of a temporary file beside it that is to take
    /// its place, go to the writer that open makes instead of into memory, where the file is
    /// then empty: a page of any size goes on to its real place without being held.
    void redirectPieces(std::string path, std::function<std::unique_ptr<IPieceWriter>()> open);
    /// Whether anything was written, renamed, copied or removed.
    bool changed() const { return !m_files.empty(); }

private:
    /// A path changed in memory: its bytes; or, when it was renamed or copied from a file
    /// the disk still holds unchanged, that file's path, so that a file of any size is read
    /// only as far as a reader asks; or neither once removed.
    struct Change {
        std::optional<std::string> bytes;
        std::string sameAs;
        /// What follows the bytes of a file written in pieces.
        std::vector<std::string> pieces;

        bool exists() const { return bytes.has_value() || !sameAs.empty(); }
        /// The bytes held in memory, the pieces joined to them.
        std::optional<std::string> whole() const;
    };
    class PieceWriter;
    const Change* changeOf(const std::string& path) const;
    /// What a file that is there holds, for a rename or a copy (mustRead: the disk file must
    /// be readable); nothing for one that is not there.
    std::optional<Change> contentOf(const std::string& path, bool mustRead);
    bool folderExists(const std::string& path);

    IFileSystem& m_disk;
    std::map<std::string, Change> m_files;
    std::string m_redirected;
    std::function<std::unique_ptr<IPieceWriter>()> m_openRedirected;
};

}  // namespace vmu::cli
