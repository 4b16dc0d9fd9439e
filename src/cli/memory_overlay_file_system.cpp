/*
 * Keeps changes to files in a map laid over another file system, which is only read here. A path
 * with an entry in m_files is answered from that entry, and a path without one from m_disk. An
 * entry holds bytes with appended pieces, or names in sameAs the disk file whose content it
 * shares, or holds neither once the file is removed. Writing, renaming, copying and removing check
 * their conditions first and then replace entries, so a failed call leaves the map as it was.
 */
#include "cli/memory_overlay_file_system.h"

#include <algorithm>

#include "library/text.h"
#include "platform/path_join.h"

namespace vmu::cli {
namespace {

constexpr std::uint32_t kArchiveAttribute = 0x20;

bool EndsWithNoCase(const std::string& name, const std::string& suffix)
{
    if (name.size() < suffix.size()) {
        return false;
    }
    // The size test above keeps the start position inside the name. Only A to Z are folded; other
    // bytes must match exactly.
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          const auto fold = [](char c) {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                          };
                          return fold(a) == fold(b);
                      });
}

}  // namespace

// Pieces are joined anew on each call and the change itself stays as it is. Without bytes there is
// no content here to return, which covers both a removed file and one that sameAs describes.
std::optional<std::string> MemoryOverlayFileSystem::Change::whole() const
{
    if (!bytes || pieces.empty()) {
        return bytes;
    }
    std::size_t size = bytes->size();
    for (const std::string& piece : pieces) {
        size += piece.size();
    }
    std::string joined;
    joined.reserve(size);
    joined.append(*bytes);
    for (const std::string& piece : pieces) {
        joined.append(piece);
    }
    return joined;
}

/// Appends each piece to the file's change, which it looks up every time: a rename or a
/// removal of the file meanwhile leaves it nothing to append to.
class MemoryOverlayFileSystem::PieceWriter final : public IPieceWriter {
public:
    PieceWriter(MemoryOverlayFileSystem& fs, std::string path) : m_fs(fs), m_path(std::move(path))
    {
    }
    bool append(std::string_view bytes) override
    {
        const auto it = m_fs.m_files.find(m_path);
        // Failure sticks: after one failed append the writer stays failed, even if the file is
        // written again later. An entry that got its content through sameAs has no bytes and fails
        // too.
        m_ok = m_ok && it != m_fs.m_files.end() && it->second.bytes.has_value();
        if (m_ok && !bytes.empty()) {
            it->second.pieces.emplace_back(bytes);
        }
        return m_ok;
    }
    bool finish() override
    {
        const Change* change = m_fs.changeOf(m_path);
        return m_ok && change != nullptr && change->bytes.has_value();
    }

private:
    MemoryOverlayFileSystem& m_fs;
    std::string m_path;
    bool m_ok = true;
};

// Null means the path was never changed and the disk must be asked. An entry that does not exist
// means the file was removed, and the disk must not be asked; callers have to keep the two apart.
const MemoryOverlayFileSystem::Change* MemoryOverlayFileSystem::changeOf(
    const std::string& path) const
{
    const auto it = m_files.find(path);
    return it == m_files.end() ? nullptr : &it->second;
}

// Only the disk knows folders. A path without a folder part passes.
bool MemoryOverlayFileSystem::folderExists(const std::string& path)
{
    const std::string_view folder = PathFolder(path);
    return folder.empty() || m_disk.isDirectory(std::string(folder));
}

bool MemoryOverlayFileSystem::isFile(const std::string& path)
{
    if (const Change* change = changeOf(path)) {
        return change->exists();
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
        return change->exists() ? kArchiveAttribute : 0u;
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
    // After a.txt is renamed to b.txt, a.txt is dropped here and b.txt is appended by the loop
    // below. A file that was merely rewritten is already among the disk's names, so the search
    // there keeps it from being listed twice.
    std::erase_if(names, [&](const std::string& name) {
        const Change* change = changeOf(JoinPath(folder, name));
        return change != nullptr && !change->exists();
    });
    for (const auto& [path, change] : m_files) {
        if (!change.exists() || PathFolder(path) != folder) {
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
    const Change* change = changeOf(path);
    if (change == nullptr) {
        return m_disk.readFile(path);
    }
    // This reads the disk and not this overlay, because the source path may have been changed here
    // since: after a is renamed to b, a is marked removed, yet b still needs the disk's a.
    if (!change->sameAs.empty()) {
        return m_disk.readFile(change->sameAs);
    }
    return change->whole();
}

std::optional<FilePrefix> MemoryOverlayFileSystem::readOrdinaryFilePrefix(const std::string& path,
                                                                          std::size_t maxBytes)
{
    const Change* change = changeOf(path);
    if (change == nullptr || !change->sameAs.empty()) {
        // Unchanged, or the same as a file on the disk: the disk reads the part alone.
        return m_disk.readOrdinaryFilePrefix(change == nullptr ? path : change->sameAs, maxBytes);
    }
    const std::optional<std::string> bytes = change->whole();
    if (!bytes) {
        return std::nullopt;
    }
    FilePrefix prefix;
    // The size is that of the whole file, not of the part: ten bytes read with maxBytes 4 give
    // four bytes and a size of 10.
    prefix.bytes.assign(*bytes, 0, maxBytes);
    prefix.size = bytes->size();
    return prefix;
}

std::optional<FileRead> MemoryOverlayFileSystem::readOrdinaryFileInto(const std::string& path,
                                                                      std::size_t maxBytes,
                                                                      ReadBuffer& buffer)
{
    const Change* change = changeOf(path);
    if (change != nullptr && change->sameAs.empty()) {
        return IFileSystem::readOrdinaryFileInto(path, maxBytes, buffer);
    }
    std::optional<FileRead> read =
        m_disk.readOrdinaryFileInto(change == nullptr ? path : change->sameAs, maxBytes, buffer);
    // What the disk reads loses its stamp, also for an unchanged path.
    if (read) {
        read->stamp.reset();
    }
    return read;
}

bool MemoryOverlayFileSystem::writeFile(const std::string& path, const std::string& bytes)
{
    // As on the disk: a file cannot be written into a folder that does not exist, nor over
    // a folder.
    if (path.empty() || !folderExists(path) || m_disk.isDirectory(path)) {
        return false;
    }
    // The whole entry is replaced, so pieces or a sameAs left from earlier content cannot mix with
    // the new bytes.
    m_files[path] = Change{bytes, {}, {}};
    return true;
}

std::unique_ptr<IPieceWriter> MemoryOverlayFileSystem::openForPieces(const std::string& path)
{
    // This checks the folder and empties the file; it also gives the entry the bytes value that
    // PieceWriter requires before it appends.
    if (!writeFile(path, {})) {
        return nullptr;
    }
    // A longer name in the same folder matches as well, such as out.zip.tmp for out.zip; the
    // folder test rules out paths that lead deeper.
    if (m_openRedirected && text::startsWith(path, m_redirected) &&
        PathFolder(path) == PathFolder(m_redirected)) {
        return m_openRedirected();
    }
    return std::make_unique<PieceWriter>(*this, path);
}

bool MemoryOverlayFileSystem::flushFile(const std::string& path)
{
    // Nothing is buffered here, so success only means that the file exists.
    if (const Change* change = changeOf(path)) {
        return change->exists();
    }
    return m_disk.isFile(path);
}

std::optional<MemoryOverlayFileSystem::Change> MemoryOverlayFileSystem::contentOf(
    const std::string& path, bool mustRead)
{
    // The entry is copied along with its sameAs, which therefore names a disk file even after
    // several renames or copies.
    if (const Change* change = changeOf(path)) {
        return change->exists() ? std::optional<Change>(*change) : std::nullopt;
    }
    if (!m_disk.isFile(path)) {
        return std::nullopt;
    }
    // A rename needs no read permission; a copy reads, and one byte tells that it can.
    if (mustRead && !m_disk.readOrdinaryFilePrefix(path, 1)) {
        return std::nullopt;
    }
    // Only the path is recorded, so renaming or copying a large file does not load it.
    return Change{std::nullopt, path, {}};
}

bool MemoryOverlayFileSystem::renameFile(const std::string& from, const std::string& to)
{
    std::optional<Change> content = contentOf(from, false);
    if (!content || !folderExists(to) || m_disk.isDirectory(to)) {
        return false;
    }
    // Without this test, renaming a file to itself would end with its own entry marked removed.
    if (from != to) {
        m_files[to] = std::move(*content);
        m_files[from] = Change{};
    }
    return true;
}

bool MemoryOverlayFileSystem::copyFile(const std::string& from, const std::string& to)
{
    std::optional<Change> content = contentOf(from, true);
    if (!content || !folderExists(to) || m_disk.isDirectory(to)) {
        return false;
    }
    m_files[to] = std::move(*content);
    return true;
}

bool MemoryOverlayFileSystem::removeFile(const std::string& path)
{
    // A second removal of the same file fails. For an unchanged path, nonzero attributes are
    // enough even when the disk does not call it a file, but a folder is refused.
    if (const Change* change = changeOf(path)) {
        if (!change->exists()) {
            return false;
        }
    } else if (m_disk.isDirectory(path) || (!m_disk.isFile(path) && m_disk.attributes(path) == 0)) {
        return false;
    }
    // The empty entry has to stay in the map: erasing it would bring the disk's file back into
    // view.
    m_files[path] = Change{};
    return true;
}

// No value is returned for an untouched path as well as for a removed one.
std::optional<std::string> MemoryOverlayFileSystem::written(const std::string& path) const
{
    const Change* change = changeOf(path);
    if (change == nullptr) {
        return std::nullopt;
    }
    return change->sameAs.empty() ? change->whole() : m_disk.readFile(change->sameAs);
}

// Affects only later calls of openForPieces; writers already handed out keep their target.
void MemoryOverlayFileSystem::redirectPieces(std::string path,
                                             std::function<std::unique_ptr<IPieceWriter>()> open)
{
    m_redirected = std::move(path);
    m_openRedirected = std::move(open);
}

}  // namespace vmu::cli
