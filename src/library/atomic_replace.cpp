/*
 * Replaces files by writing the new bytes to a temporary file in the target's folder, flushing it
 * and renaming it over the target. The flush must come before the rename, or a power cut could
 * leave the target's name on a file whose bytes never reached the disk. The forms for one file,
 * for pieces, for a copy and for batches share the naming of temporaries and note each name before
 * the file is made.
 */
#include "library/atomic_replace.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "platform/process_id.h"

namespace vmu {
namespace {

/// The longest file name that file systems take, in bytes (UTF-16 units on Windows, never
/// more than the UTF-8 bytes).
constexpr std::size_t kLongestName = 255;

/// Removes a temporary file after a failed step; names it in leftOver when it stays.
void removeTemporary(IFileSystem& fs, const std::string& temporary, std::string* leftOver)
{
    // A failed removal is not enough to report the name: the step before may have failed without
    // making any file, so something must still stand there.
    if (!fs.removeFile(temporary) && leftOver != nullptr &&
        (fs.isFile(temporary) || fs.attributes(temporary) != 0)) {
        *leftOver = temporary;
    }
}

}  // namespace

std::string TemporaryPathBeside(const std::string& path)
{
    // Atomic, so that threads asking at the same moment get different numbers; the first name in a
    // process ends in 1.
    static std::atomic<unsigned long> counter{0};
    // Where unsigned long has 64 bits the two numbers take up to 20 digits each; with the hyphen
    // and the closing zero that is 42 bytes, which leaves 22 for the mark.
    char suffix[64];
    // The writer's process id in the name tells whose file it is and whether its writer still
    // runs.
    std::snprintf(suffix, sizeof suffix, "%.*s%lu-%lu", static_cast<int>(kTemporaryMark.size()),
                  kTemporaryMark.data(), CurrentProcessId(), ++counter);
    // A name near the limit would become too long with the mark: the temporary file then
    // goes by the mark alone, still in the same folder so that the rename stays atomic.
    if (PathLeaf(path).size() + std::strlen(suffix) > kLongestName) {
        // A leaf of 250 bytes and a suffix of 12 would make 262, over 255, so only the part of the
        // path before the leaf is kept.
        return std::string(path.substr(0, path.size() - PathLeaf(path).size())) + suffix;
    }
    return path + suffix;
}

bool ReplaceFileAtomically(IFileSystem& fs, const std::string& path, const std::string& bytes,
                           std::string* leftOver)
{
    if (path.empty() || fs.isDirectory(path)) {
        return false;
    }
    fs.removeStaleTemporaries(std::string(PathFolder(path)));
    const std::string temporary = TemporaryPathBeside(path);
    fs.noteTemporary(temporary, {});
    if (fs.writeFile(temporary, bytes) && fs.flushFile(temporary)) {
        // Done before the rename, so that the path does not show the new bytes under the temporary
        // file's own permissions even for a moment.
        fs.keepModeOf(path, temporary);
        if (fs.renameFile(temporary, path)) {
            return true;
        }
    }
    removeTemporary(fs, temporary, leftOver);
    return false;
}

AtomicFileWriter::AtomicFileWriter(IFileSystem& fs, std::string path)
    : m_fs(fs), m_path(std::move(path))
{
    // A constructor cannot return a failure, so a null m_writer stands for it: append and commit
    // then return false and the path is left alone.
    if (m_path.empty() || m_fs.isDirectory(m_path)) {
        return;
    }
    m_fs.removeStaleTemporaries(std::string(PathFolder(m_path)));
    m_temporary = TemporaryPathBeside(m_path);
    m_fs.noteTemporary(m_temporary, {});
    m_writer = m_fs.openForPieces(m_temporary);
    if (m_writer == nullptr) {
        abandon(nullptr);
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (m_writer != nullptr) {
        abandon(nullptr);
    }
}

void AtomicFileWriter::abandon(std::string* leftOver)
{
    // Closed before it is removed: an open file cannot be removed everywhere.
    m_writer.reset();
    if (!m_temporary.empty()) {
        removeTemporary(m_fs, m_temporary, leftOver);
        m_temporary.clear();
    }
}

bool AtomicFileWriter::append(std::string_view bytes)
{
    if (m_writer == nullptr) {
        return false;
    }
    if (!m_writer->append(bytes)) {
        abandon(nullptr);
        return false;
    }
    return true;
}

bool AtomicFileWriter::commit(std::string* leftOver)
{
    if (m_writer == nullptr) {
        return false;
    }
    const bool finished = m_writer->finish();
    // Closed whether or not finish succeeded, before the file is flushed and renamed by name; from
    // here on another append or commit returns false.
    m_writer.reset();
    if (finished && m_fs.flushFile(m_temporary)) {
        m_fs.keepModeOf(m_path, m_temporary);
        if (m_fs.renameFile(m_temporary, m_path)) {
            m_temporary.clear();
            return true;
        }
    }
    abandon(leftOver);
    return false;
}

bool CopyFileAtomically(IFileSystem& fs, const std::string& from, const std::string& to,
                        std::string* leftOver)
{
    if (from.empty() || to.empty() || fs.isDirectory(to)) {
        return false;
    }
    fs.removeStaleTemporaries(std::string(PathFolder(to)));
    const std::string temporary = TemporaryPathBeside(to);
    fs.noteTemporary(temporary, {});
    // Unlike the other forms, this one does not carry over the target's permissions: the new file
    // keeps what copyFile gave it.
    if (fs.copyFile(from, temporary) && fs.flushFile(temporary) && fs.renameFile(temporary, to)) {
        return true;
    }
    removeTemporary(fs, temporary, leftOver);
    return false;
}

std::vector<bool> ReplaceFilesEach(
    IFileSystem& fs, const std::vector<std::pair<std::string, std::string>>& pathsAndBytes)
{
    std::vector<bool> replaced(pathsAndBytes.size(), false);
    // Runs parallel to pathsAndBytes; an empty name marks an entry that has dropped out, which the
    // second loop skips.
    std::vector<std::string> temporaries(pathsAndBytes.size());
    std::vector<std::string> written;
    for (std::size_t i = 0; i < pathsAndBytes.size(); ++i) {
        const auto& [path, bytes] = pathsAndBytes[i];
        if (path.empty() || fs.isDirectory(path)) {
            continue;
        }
        // Temporary files of earlier entries may already stand in this folder, so the clearing
        // must spare those of a running process.
        fs.removeStaleTemporaries(std::string(PathFolder(path)));
        temporaries[i] = TemporaryPathBeside(path);
        fs.noteTemporary(temporaries[i], {});
        if (fs.writeFile(temporaries[i], bytes)) {
            written.push_back(temporaries[i]);
        } else {
            removeTemporary(fs, temporaries[i], nullptr);
            temporaries[i].clear();
        }
    }
    // When the flush of all together fails, each is flushed again on its own to tell which.
    const bool allFlushed = fs.flushFiles(written);
    for (std::size_t i = 0; i < pathsAndBytes.size(); ++i) {
        const std::string& temporary = temporaries[i];
        if (temporary.empty()) {
            continue;
        }
        const std::string& path = pathsAndBytes[i].first;
        if (allFlushed || fs.flushFile(temporary)) {
            fs.keepModeOf(path, temporary);
            if (fs.renameFile(temporary, path)) {
                replaced[i] = true;
                continue;
            }
        }
        removeTemporary(fs, temporary, nullptr);
    }
    return replaced;
}

bool ReplaceFilesTogether(IFileSystem& fs,
                          const std::vector<std::pair<std::string, std::string>>& pathsAndBytes)
{
    std::vector<std::pair<std::string, std::string>> renames;
    bool written = true;
    for (const auto& [path, bytes] : pathsAndBytes) {
        if (path.empty() || fs.isDirectory(path)) {
            written = false;
            break;
        }
        const std::string temporary = TemporaryPathBeside(path);
        fs.noteTemporary(temporary, {});
        // Listed before the write, so that the clearing at the end also removes a file written
        // only in part.
        renames.emplace_back(temporary, path);
        if (!fs.writeFile(temporary, bytes) || !fs.flushFile(temporary)) {
            written = false;
            break;
        }
        fs.keepModeOf(path, temporary);
    }
    // Up to here no target has changed, so a failure needs only the temporary files removed.
    if (written && fs.commitRenames(renames)) {
        for (const auto& [temporary, path] : renames) {
            if (!fs.renameFile(temporary, path)) {
                for (const auto& [left, unused] : renames) {
                    fs.removeFile(left);
                }
                return false;
            }
        }
        return true;
    }
    for (const auto& [temporary, path] : renames) {
        fs.removeFile(temporary);
    }
    return false;
}

}  // namespace vmu
