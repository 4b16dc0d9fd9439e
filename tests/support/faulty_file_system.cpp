/*
 * Stands in front of a real file system and makes chosen calls fail. Operations that can fail ask
 * fails() first, which counts the call, checks it against the armed faults and logs a failure;
 * only then does the call reach m_real. Faults are armed by call number with failNth or by path
 * with failPathsContaining, and last until clearFaults. isFile, isDirectory, attributes and stamp
 * are neither counted nor made to fail.
 */
#include "support/faulty_file_system.h"

#include <algorithm>

namespace vmu::test {

// Counts from now, not from the start: after 3 reads, failNth(Op::Read, 2) stores 5, so the second
// read from here fails and later ones succeed again. Zero or less disarms it, and a new call
// replaces the earlier number.
void FaultyFileSystem::failNth(Op op, int n)
{
    const std::size_t i = static_cast<std::size_t>(op);
    m_failAt[i] = n <= 0 ? 0 : m_counts[i] + n;
}

const char* FaultyFileSystem::name(Op op)
{
    // Indexed by the value of Op, so the order must follow its enumerators.
    static constexpr const char* kNames[kOps] = {"Read", "Write",  "Flush", "Rename",
                                                 "Copy", "Remove", "List"};
    return kNames[static_cast<std::size_t>(op)];
}

// Unlike failNth this fails every matching call, not just one. Parts add up, and each is looked
// for anywhere in the path.
void FaultyFileSystem::failPathsContaining(Op op, const std::string& part)
{
    m_failParts[static_cast<std::size_t>(op)].push_back(part);
}

// The call counts, the failure count and the log are kept; failNth still works afterwards because
// it adds to the current count.
void FaultyFileSystem::clearFaults()
{
    m_failAt.fill(0);
    for (auto& parts : m_failParts) {
        parts.clear();
    }
}

bool FaultyFileSystem::fails(Op op, const std::string& path, const std::string& other)
{
    // Runs before the call is counted, so the hook can change files just ahead of the operation or
    // even arm failNth(op, 1) for this very call.
    if (meanwhile) {
        meanwhile(op, path);
    }
    const std::size_t i = static_cast<std::size_t>(op);
    const int call = ++m_counts[i];
    bool fail = m_failAt[i] != 0 && call == m_failAt[i];
    // The second path is checked too, so a rename or copy can be failed by its target. Several
    // matches still make one failure.
    for (const std::string& part : m_failParts[i]) {
        if (path.find(part) != std::string::npos ||
            (!other.empty() && other.find(part) != std::string::npos)) {
            fail = true;
        }
    }
    if (fail) {
        ++m_failures;
        m_failureLog += std::string(name(op)) + " " + path;
        m_failureLog += other.empty() ? "\n" : " -> " + other + "\n";
    }
    return fail;
}

bool FaultyFileSystem::isFile(const std::string& path)
{
    return m_real.isFile(path);
}

bool FaultyFileSystem::isDirectory(const std::string& path)
{
    return m_real.isDirectory(path);
}

std::uint32_t FaultyFileSystem::attributes(const std::string& path)
{
    return m_real.attributes(path);
}

std::vector<std::string> FaultyFileSystem::listFiles(const std::string& folder,
                                                     const std::string& suffix)
{
    // A failed listing looks the same to the caller as an empty folder.
    if (fails(Op::List, folder)) {
        return {};
    }
    return m_real.listFiles(folder, suffix);
}

std::vector<std::string> FaultyFileSystem::listSubfolders(const std::string& folder)
{
    if (fails(Op::List, folder)) {
        return {};
    }
    return m_real.listSubfolders(folder);
}

std::optional<std::string> FaultyFileSystem::readFile(const std::string& path)
{
    if (fails(Op::Read, path)) {
        return std::nullopt;
    }
    std::optional<std::string> bytes = m_real.readFile(path);
    if (bytes) {
        m_largestRead = std::max(m_largestRead, bytes->size());
    }
    return bytes;
}

std::optional<FilePrefix> FaultyFileSystem::readOrdinaryFilePrefix(const std::string& path,
                                                                   std::size_t maxBytes)
{
    // Counted where the whole read of an ordinary file is: after its isFile.
    if (!m_real.isFile(path) || fails(Op::Read, path)) {
        return std::nullopt;
    }
    std::optional<FilePrefix> prefix = m_real.readOrdinaryFilePrefix(path, maxBytes);
    if (prefix) {
        m_largestRead = std::max(m_largestRead, prefix->bytes.size());
    }
    return prefix;
}

std::optional<FileRead> FaultyFileSystem::readOrdinaryFileInto(const std::string& path,
                                                               std::size_t maxBytes,
                                                               ReadBuffer& buffer)
{
    // With stamps off the base class does the read and this method counts nothing itself.
    if (!stamps) {
        return IFileSystem::readOrdinaryFileInto(path, maxBytes, buffer);
    }
    if (!m_real.isFile(path) || fails(Op::Read, path)) {
        return std::nullopt;
    }
    std::optional<FileRead> read = m_real.readOrdinaryFileInto(path, maxBytes, buffer);
    if (read) {
        m_largestRead = std::max(m_largestRead, read->length);
    }
    return read;
}

std::optional<FileStamp> FaultyFileSystem::stamp(const std::string& path)
{
    return stamps ? m_real.stamp(path) : std::nullopt;
}

bool FaultyFileSystem::writeFile(const std::string& path, const std::string& bytes)
{
    // Half is rounded down: of 11 bytes, 5 are written. The result of that partial write is
    // ignored, since the call reports failure anyway.
    if (fails(Op::Write, path)) {
        // A write that fails halfway leaves a partial file behind, as a full disk does.
        m_real.writeFile(path, bytes.substr(0, bytes.size() / 2));
        return false;
    }
    return m_real.writeFile(path, bytes);
}

bool FaultyFileSystem::flushFile(const std::string& path)
{
    if (fails(Op::Flush, path)) {
        return false;
    }
    return m_real.flushFile(path);
}

bool FaultyFileSystem::renameFile(const std::string& from, const std::string& to)
{
    if (fails(Op::Rename, from, to)) {
        return false;
    }
    return m_real.renameFile(from, to);
}

bool FaultyFileSystem::copyFile(const std::string& from, const std::string& to)
{
    if (fails(Op::Copy, from, to)) {
        return false;
    }
    return m_real.copyFile(from, to);
}

bool FaultyFileSystem::removeFile(const std::string& path)
{
    if (fails(Op::Remove, path)) {
        return false;
    }
    return m_real.removeFile(path);
}

bool FaultyFileSystem::createFolder(const std::string& path)
{
    // Counted as a Write together with writeFile, so it shifts the number failNth waits for. A
    // failure here creates nothing.
    if (fails(Op::Write, path)) {
        return false;
    }
    return m_real.createFolder(path);
}

bool FaultyFileSystem::removeFolder(const std::string& path)
{
    if (fails(Op::Remove, path)) {
        return false;
    }
    return m_real.removeFolder(path);
}

bool FaultyFileSystem::removeFolderTree(const std::string& path)
{
    // The whole tree is one Remove, so a failure leaves all of it in place.
    if (fails(Op::Remove, path)) {
        return false;
    }
    return m_real.removeFolderTree(path);
}

bool FaultyFileSystem::renameFolder(const std::string& from, const std::string& to)
{
    // Shares the Rename count with renameFile.
    if (fails(Op::Rename, from, to)) {
        return false;
    }
    return m_real.renameFolder(from, to);
}

}  // namespace vmu::test
