#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/path_join.h"
#include "platform/read_buffer.h"

namespace vmu {

/// The start of a file and the length of the whole.
struct FilePrefix {
    std::string bytes;
    /// The file's length as far as the read found it: the length of the bytes when they are
    /// the whole file, more when the file goes on beyond them.
    std::uint64_t size = 0;

    /// Whether the file goes on beyond the bytes.
    bool cut() const { return size > bytes.size(); }
};

/// A file being written piece after piece (IFileSystem::openForPieces).
class IPieceWriter {
public:
    virtual ~IPieceWriter() = default;
    /// Appends the bytes to the file; false when they could not be written, and every later
    /// append and the finish fail too.
    virtual bool append(std::string_view bytes) = 0;
    /// Ends the file and closes it; true when every piece is in it. A writer dropped without
    /// a finish leaves a file that holds some of the pieces, or none.
    virtual bool finish() = 0;
};

/// The writer that every file system has unless it writes pieces itself: the pieces are
/// collected and given to writeFile by the finish.
template <typename FileSystem>
class CollectingPieceWriter final : public IPieceWriter {
public:
    CollectingPieceWriter(FileSystem& fs, std::string path) : m_fs(fs), m_path(std::move(path)) {}
    bool append(std::string_view bytes) override
    {
        m_bytes.append(bytes);
        return true;
    }
    bool finish() override { return m_fs.writeFile(m_path, m_bytes); }

private:
    FileSystem& m_fs;
    std::string m_path;
    std::string m_bytes;
};

/// The stamps of files below one folder, by their paths relative to it: each what
/// IFileSystem::stamp gives for the joined path. Used from several threads at once where the
/// file system's stampsFromAnyThread() says so.
class IFolderStamps {
public:
    virtual ~IFolderStamps() = default;
    virtual std::optional<FileStamp> stamp(const std::string& relative) = 0;
};

/// The file operations the program takes from the platform. Paths and names are UTF-8.
/// Every operation reports failure by its result and never throws.
class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    /// True when the path names an ordinary file that a directory search would show
    /// (not a folder, not hidden or system).
    virtual bool isFile(const std::string& path) = 0;
    /// True when the path names a folder.
    virtual bool isDirectory(const std::string& path) = 0;
    /// The attribute set of a file; 0 only for a file that carries no attribute at all.
    virtual std::uint32_t attributes(const std::string& path) = 0;

    /// Names (not paths) of the ordinary files in a folder whose names end in the suffix,
    /// letter case ignored, in the order the platform lists them. Empty for a missing folder.
    virtual std::vector<std::string> listFiles(const std::string& folder,
                                               const std::string& suffix) = 0;
    /// Names of the subfolders of a folder, in the order the platform lists them.
    virtual std::vector<std::string> listSubfolders(const std::string& folder) = 0;

    /// The whole content of a file, or nothing when it cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    /// The whole content of an ordinary file that a directory search shows (isFile), or
    /// nothing: isFile and readFile in one, which a file system may answer with one open.
    virtual std::optional<std::string> readOrdinaryFile(const std::string& path)
    {
        if (!isFile(path)) {
            return std::nullopt;
        }
        return readFile(path);
    }
    /// At most maxBytes from the start of an ordinary file that a directory search shows (as
    /// readOrdinaryFile reads it) and the file's length, or nothing: for the readers that need
    /// only a bounded part of a file that may be huge. This default reads the whole file and
    /// cuts it; a file system that can read a part alone does so.
    virtual std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& path,
                                                             std::size_t maxBytes)
    {
        std::optional<std::string> whole = readOrdinaryFile(path);
        if (!whole) {
            return std::nullopt;
        }
        FilePrefix prefix;
        prefix.size = whole->size();
        if (whole->size() > maxBytes) {
            prefix.bytes.assign(*whole, 0, maxBytes);
        } else {
            prefix.bytes = std::move(*whole);
        }
        return prefix;
    }
    /// readOrdinaryFilePrefix into a buffer the caller keeps from one read to the next, with
    /// the stamp of the file read where the file system gives one. This default reads through
    /// readOrdinaryFilePrefix and copies, and gives no stamp.
    virtual std::optional<FileRead> readOrdinaryFileInto(const std::string& path,
                                                         std::size_t maxBytes, ReadBuffer& buffer)
    {
        std::optional<FilePrefix> prefix = readOrdinaryFilePrefix(path, maxBytes);
        if (!prefix) {
            return std::nullopt;
        }
        buffer.reserve(prefix->bytes.size());
        if (!prefix->bytes.empty()) {
            std::memcpy(buffer.data(), prefix->bytes.data(), prefix->bytes.size());
        }
        return FileRead{prefix->bytes.size(), prefix->size, std::nullopt};
    }
    /// The stamp of an ordinary file, to tell whether it is still as it was read; nothing for
    /// a missing file or anything else, and always nothing from a file system that cannot tell
    /// (a fake, an overlay): what was learnt from such a file is never taken as still true.
    virtual std::optional<FileStamp> stamp(const std::string& /*path*/) { return std::nullopt; }
    /// Whether stamp() may be called from several threads at once, for different paths; a file
    /// system that says so keeps nothing of its own that a stamp changes.
    virtual bool stampsFromAnyThread() const { return false; }
    /// The stamps of files below the folder, for many taken one after another; this default
    /// joins each path to the folder, a file system that can find the files from the open
    /// folder does so.
    virtual std::unique_ptr<IFolderStamps> stampsBelow(const std::string& folder);
    /// Creates or empties the file and writes the bytes to it; false on any failure.
    virtual bool writeFile(const std::string& path, const std::string& bytes) = 0;
    /// Creates or empties the file to be written in pieces, as writeFile writes it at once;
    /// nothing when it cannot be created. This default collects the pieces and writes them
    /// with writeFile at the finish; a file system that can append to an open file does so.
    virtual std::unique_ptr<IPieceWriter> openForPieces(const std::string& path)
    {
        return std::make_unique<CollectingPieceWriter<IFileSystem>>(*this, path);
    }
    /// Forces a written file onto the disk.
    virtual bool flushFile(const std::string& path) = 0;
    /// Forces several written files onto the disk, stopping at the first that fails; false then.
    /// A file system that can start the writing of all before it waits for each does so.
    virtual bool flushFiles(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths) {
            if (!flushFile(path)) {
                return false;
            }
        }
        return true;
    }
    /// Renames a file, replacing a file of the target name.
    virtual bool renameFile(const std::string& from, const std::string& to) = 0;
    /// Copies a file byte for byte, replacing a file of the target name.
    virtual bool copyFile(const std::string& from, const std::string& to) = 0;
    /// Deletes a file; false when it is missing or cannot be deleted.
    virtual bool removeFile(const std::string& path) = 0;

    /// Makes a folder (its parent exists); false on failure or when something of the name is
    /// there. A file system that holds no folders of its own cannot.
    virtual bool createFolder(const std::string& /*path*/) { return false; }
    /// Removes an empty folder; false when it is missing, not empty or cannot be removed.
    virtual bool removeFolder(const std::string& /*path*/) { return false; }
    /// Removes a folder with everything in it, never following a link out of it; false when
    /// something stays.
    virtual bool removeFolderTree(const std::string& /*path*/) { return false; }
    /// Renames a folder within its volume; false when anything of the target's name is there.
    virtual bool renameFolder(const std::string& /*from*/, const std::string& /*to*/)
    {
        return false;
    }

    /// Gives a written file the permissions of the model file it is to replace (and its owner
    /// and group when the program runs as the superuser); for a missing model, those of a new
    /// file. A file system without permissions does nothing.
    virtual bool keepModeOf(const std::string& /*model*/, const std::string& /*path*/)
    {
        return true;
    }

    /// Removes the temporary files of ours in a folder that a program which no longer runs
    /// left there. A file system that no other program shares has none.
    virtual void removeStaleTemporaries(const std::string& /*folder*/) {}

    /// Takes the lock that lets one program at a time change the library at root, waiting up
    /// to waitMs for another holder; false when it stays held. Nested calls deepen it. A file
    /// system that other programs do not share has nothing to lock.
    virtual bool lockLibrary(const std::string& /*root*/, int /*waitMs*/) { return true; }
    virtual void unlockLibrary(const std::string& /*root*/) {}
    /// Notes a temporary file about to be made while the lock is held, so that it is cleared
    /// should the program be killed before it is renamed or removed; restoreTo names the file
    /// it holds when it is an old file set aside, to be put back if nothing took its place.
    virtual void noteTemporary(const std::string& /*temporary*/, const std::string& /*restoreTo*/)
    {
    }
    /// Notes, durably, that the complete temporary files are each to replace their target:
    /// after a kill, the next program to take the lock finishes the renames.
    virtual bool commitRenames(const std::vector<std::pair<std::string, std::string>>& /*renames*/)
    {
        return true;
    }
};

/// The folder stamps every file system has unless it takes them otherwise: each path joined
/// to the folder and stamped by the file system.
class JoiningFolderStamps final : public IFolderStamps {
public:
    JoiningFolderStamps(IFileSystem& fs, std::string folder) : m_fs(fs), m_folder(std::move(folder))
    {
    }
    std::optional<FileStamp> stamp(const std::string& relative) override
    {
        return m_fs.stamp(JoinPath(m_folder, relative));
    }

private:
    IFileSystem& m_fs;
    std::string m_folder;
};

inline std::unique_ptr<IFolderStamps> IFileSystem::stampsBelow(const std::string& folder)
{
    return std::make_unique<JoiningFolderStamps>(*this, folder);
}

}  // namespace vmu
