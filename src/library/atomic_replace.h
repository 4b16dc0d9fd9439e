#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/temporary_names.h"

namespace vmu {

class IFileSystem;
class IPieceWriter;

/// Replaces a file with the given bytes so that it is never seen half written: the bytes go
/// to a temporary file in the same folder, which is flushed, given the old file's permissions
/// and renamed over the old file. When any step fails the old file stays whole, the temporary
/// file is removed and the result is false; a temporary file that could not be removed is
/// named in leftOver (when given). Every file the program writes goes through here.
bool ReplaceFileAtomically(IFileSystem& fs, const std::string& path, const std::string& bytes,
                           std::string* leftOver = nullptr);

/// ReplaceFileAtomically for bytes given in pieces, so that a file of any size is never held
/// whole: the temporary file beside the path is made at once and takes every appended piece;
/// the commit flushes it, gives it the old file's permissions and renames it over the old
/// file. When a step fails, or the writer goes without a commit, the temporary file is removed
/// and the old file stays whole.
class AtomicFileWriter {
public:
    AtomicFileWriter(IFileSystem& fs, std::string path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    /// Appends the bytes to the temporary file; false once any step has failed.
    bool append(std::string_view bytes);
    /// Ends the file and puts it in the old one's place; true when the path now holds every
    /// piece. A temporary file that could not be removed is named in leftOver (when given).
    bool commit(std::string* leftOver = nullptr);
    /// Whether every step so far succeeded.
    bool ok() const { return m_writer != nullptr; }

private:
    void abandon(std::string* leftOver);

    IFileSystem& m_fs;
    std::string m_path;
    std::string m_temporary;
    std::unique_ptr<IPieceWriter> m_writer;
};

/// Copies a file over a target the same way: copy to a temporary file beside the target,
/// flush, rename over. A failure leaves the target (if any) whole and no temporary file.
bool CopyFileAtomically(IFileSystem& fs, const std::string& from, const std::string& to,
                        std::string* leftOver = nullptr);

/// Replaces several files together: every new content is written and flushed first, the
/// renames are then noted as committed (so that a program killed halfway has them finished
/// by the next one) and made. False when a file could not be written (then none changed) or
/// a rename failed (then the files renamed before it hold their new bytes).
bool ReplaceFilesTogether(IFileSystem& fs,
                          const std::vector<std::pair<std::string, std::string>>& pathsAndBytes);

/// Replaces each of several files as ReplaceFileAtomically does, each on its own: every
/// temporary file is written first, then all are flushed together (which a disk does faster
/// than one after another), then each is renamed over its file. A file whose step fails keeps
/// its old bytes and leaves no temporary file; the others are replaced. For each file, whether
/// it was replaced.
std::vector<bool> ReplaceFilesEach(
    IFileSystem& fs, const std::vector<std::pair<std::string, std::string>>& pathsAndBytes);

/// The name of a fresh temporary file beside the given path.
std::string TemporaryPathBeside(const std::string& path);

}  // namespace vmu
