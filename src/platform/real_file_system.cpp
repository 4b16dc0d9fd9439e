#include "platform/real_file_system.h"

#include "platform/library_lock.h"
#include "platform/path_join.h"
#include "platform/stale_temporaries.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace vmu {
namespace {

// Paths travel as UTF-8 everywhere; std::filesystem takes them as char8_t so that Windows
// gets wide characters whatever its code page.
fs::path toPath(const std::string& utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

#ifdef _WIN32
std::string toUtf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
#endif

bool endsWithNoCase(std::string_view name, std::string_view suffix)
{
    if (name.size() < suffix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(name[name.size() - suffix.size() + i]);
        unsigned char b = static_cast<unsigned char>(suffix[i]);
        if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        if (a != b) {
            return false;
        }
    }
    return true;
}

#ifdef _WIN32
bool hiddenOrSystem(const fs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}
#else
bool hiddenOrSystem(const fs::path&)
{
    return false;
}
#endif

// Walks the entries of a folder. The iterator is advanced with an error code because the
// operator++ of a range-for throws when the folder cannot be read further; the walk then
// ends with what was found so far.
template <typename Visit>
void forEachEntry(const std::string& folder, Visit visit)
{
    std::error_code error;
    fs::directory_iterator it(toPath(folder), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        visit(*it);
    }
}

}  // namespace

bool RealFileSystem::isFile(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    const fs::path p = toPath(path);
    return fs::is_regular_file(p, error) && !hiddenOrSystem(p);
}

bool RealFileSystem::isDirectory(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    return fs::is_directory(toPath(path), error);
}

std::uint32_t RealFileSystem::attributes(const std::string& path)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(toPath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return 0u;
    }
    // Windows reports a file without any attribute as FILE_ATTRIBUTE_NORMAL, which is not an
    // attribute of its own: such a file has the empty set.
    return static_cast<std::uint32_t>(attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
#else
    // POSIX files carry no attribute set; report the archive bit that every ordinary file has.
    return isFile(path) ? 0x20u : 0u;
#endif
}

std::vector<std::string> RealFileSystem::listFiles(const std::string& folder,
                                                   const std::string& suffix)
{
    std::vector<std::string> names;
#ifndef _WIN32
    // As listSubfolders: readdir gives the names and mostly their types, and only an entry
    // whose name has the suffix and whose type is not told (or a link) is looked at further,
    // to be taken where it leads to an ordinary file. POSIX has no hidden or system files.
    if (folder.empty()) {
        return names;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    std::string path;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !endsWithNoCase(name, suffix)) {
            continue;
        }
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            path.assign(folder).append("/").append(name);
            isFile = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        }
        if (isFile) {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
#else
    forEachEntry(folder, [&](const fs::directory_entry& entry) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || hiddenOrSystem(entry.path())) {
            return;
        }
        std::string name = toUtf8(entry.path().filename());
        if (endsWithNoCase(name, suffix)) {
            names.push_back(std::move(name));
        }
    });
#endif
    return names;
}

std::vector<std::string> RealFileSystem::listSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
#ifdef _WIN32
    forEachEntry(folder, [&](const fs::directory_entry& entry) {
        std::error_code entryError;
        if (entry.is_directory(entryError)) {
            names.push_back(toUtf8(entry.path().filename()));
        }
    });
#else
    // Every listing of a contour starts here; readdir gives the names and, on most file
    // systems, their types without building a path object for every entry.
    if (folder.empty()) {
        return names;
    }
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            // The type is not known, or the entry is a link that may lead to a folder.
            struct stat info {};
            const std::string path = folder + "/" + entry->d_name;
            isFolder = ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        if (isFolder) {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
#endif
    return names;
}

#ifdef _WIN32
std::optional<std::string> RealFileSystem::readFile(const std::string& path)
{
    FILE* file = _wfopen(toPath(path).c_str(), L"rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        content.append(buffer, got);
        if (got < sizeof buffer) {
            break;
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return content;
}

std::optional<std::string> RealFileSystem::readOrdinaryFile(const std::string& path)
{
    return IFileSystem::readOrdinaryFile(path);
}
#else
namespace {

FileStamp stampOf(const struct stat& info)
{
    const auto ns = [](const timespec& t) {
        return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    return FileStamp{static_cast<std::uint64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim),
                     static_cast<std::uint64_t>(info.st_ino)};
}

// Reads at most maxBytes of an open file and closes it: the part alone, never the rest. An
// ordinary file is read as far as its size at the open (or the bound), which is one read for
// a descriptor; anything else (and a file whose size reads as 0) in growing steps to its end
// or the bound. ordinaryOnly refuses all but ordinary files. room(bytes, keep) gives memory
// for at least bytes with the first keep bytes kept; the bytes read are at its start.
template <typename Room>
std::optional<FileRead> readAndCloseInto(int fd, bool ordinaryOnly, std::size_t maxBytes, Room room)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || (ordinaryOnly && !S_ISREG(info.st_mode))) {
        ::close(fd);
        return std::nullopt;
    }
    const std::uint64_t size =
        S_ISREG(info.st_mode) && info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
    const bool sized = size > 0;
    std::size_t capacity = sized ? static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes))
                                 : std::min<std::size_t>(65536, maxBytes);
    char* data = room(capacity, 0);
    std::size_t got = 0;
    for (;;) {
        if (got == capacity) {
            if (sized || got == maxBytes) {
                break;
            }
            capacity = std::min(capacity * 2, maxBytes);
            data = room(capacity, got);
        }
        const ssize_t n = ::read(fd, data + got, capacity - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    // A file read as far as the bound may go on: its size says so, or (when it reads as 0)
    // one byte more does.
    bool more = got == maxBytes && size > got;
    if (got == maxBytes && !sized) {
        char next = 0;
        ssize_t n;
        do {
            n = ::read(fd, &next, 1);
        } while (n < 0 && errno == EINTR);
        more = n > 0;
    }
    ::close(fd);
    FileRead read;
    read.length = got;
    read.size = more ? std::max<std::uint64_t>(size, got + 1) : got;
    // The stamp stands for the bytes only when the file kept the length it had at the open.
    if (S_ISREG(info.st_mode) && read.size == static_cast<std::uint64_t>(info.st_size)) {
        read.stamp = stampOf(info);
    }
    return read;
}

std::optional<FilePrefix> readPrefixAndClose(int fd, bool ordinaryOnly, std::size_t maxBytes)
{
    FilePrefix prefix;
    std::string& content = prefix.bytes;
    const std::optional<FileRead> read =
        readAndCloseInto(fd, ordinaryOnly, maxBytes, [&content](std::size_t bytes, std::size_t) {
            content.resize(bytes);
            return content.data();
        });
    if (!read) {
        return std::nullopt;
    }
    content.resize(read->length);
    prefix.size = read->size;
    return prefix;
}

// Reads an open file whole and closes it.
std::optional<std::string> readAndClose(int fd, bool ordinaryOnly)
{
    std::optional<FilePrefix> whole =
        readPrefixAndClose(fd, ordinaryOnly, std::numeric_limits<std::size_t>::max());
    if (!whole) {
        return std::nullopt;
    }
    return std::move(whole->bytes);
}

}  // namespace

std::optional<std::string> RealFileSystem::readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    return readAndClose(fd, false);
}

std::optional<std::string> RealFileSystem::readOrdinaryFile(const std::string& path)
{
    if (path.empty()) {
        return std::nullopt;
    }
    // Non-blocking, so that a pipe of that name is refused after the open instead of waiting
    // for a writer; an ordinary file reads the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    return readAndClose(fd, true);
}
#endif

#ifndef _WIN32
namespace {

/// Writes all the bytes to an open file.
bool writeAll(int fd, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

/// Writes all the bytes to an open file, and closes it.
bool writeAllAndClose(int fd, const char* data, std::size_t size)
{
    const bool written = writeAll(fd, data, size);
    return ::close(fd) == 0 && written;
}

/// Creates or empties a file for writing. It is made readable by its owner only, so that the
/// bytes of a private file are never open to others before keepModeOf gives the file its
/// final permissions.
int createForWriting(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

}  // namespace
#endif

#ifdef _WIN32
std::optional<FilePrefix> RealFileSystem::readOrdinaryFilePrefix(const std::string& path,
                                                                 std::size_t maxBytes)
{
    if (!isFile(path)) {
        return std::nullopt;
    }
    FILE* file = _wfopen(toPath(path).c_str(), L"rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    struct _stat64 info {};
    const std::uint64_t size = _fstat64(_fileno(file), &info) == 0 && info.st_size > 0
                                   ? static_cast<std::uint64_t>(info.st_size)
                                   : 0;
    FilePrefix prefix;
    prefix.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, maxBytes)));
    std::size_t got = std::fread(prefix.bytes.data(), 1, prefix.bytes.size(), file);
    // A file that grew since its size was taken, or whose size reads as 0, is read on in
    // steps up to the bound.
    char buffer[65536];
    while (got == prefix.bytes.size() && got < maxBytes && std::ferror(file) == 0) {
        const std::size_t n = std::fread(buffer, 1, std::min(sizeof buffer, maxBytes - got), file);
        if (n == 0) {
            break;
        }
        prefix.bytes.append(buffer, n);
        got += n;
    }
    prefix.bytes.resize(got);
    // Whether the file goes on beyond the bound: one byte more tells.
    const bool more = got == maxBytes && std::fgetc(file) != EOF;
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    prefix.size = more ? std::max<std::uint64_t>(size, got + 1) : got;
    return prefix;
}
#else

std::optional<FilePrefix> RealFileSystem::readOrdinaryFilePrefix(const std::string& path,
                                                                 std::size_t maxBytes)
{
    if (path.empty()) {
        return std::nullopt;
    }
    // Opened as readOrdinaryFile opens: a pipe of that name is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    return readPrefixAndClose(fd, true, maxBytes);
}

std::optional<FileRead> RealFileSystem::readOrdinaryFileInto(const std::string& path,
                                                             std::size_t maxBytes,
                                                             ReadBuffer& buffer)
{
    if (path.empty()) {
        return std::nullopt;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    return readAndCloseInto(fd, true, maxBytes, [&buffer](std::size_t bytes, std::size_t keep) {
        buffer.reserve(bytes, keep);
        return buffer.data();
    });
}

std::optional<FileStamp> RealFileSystem::stamp(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return stampOf(info);
}

namespace {

// Stamps relative to a folder held open: what stat gives for the joined path, as long as the
// folder stays where it was while they are taken.
class OpenFolderStamps final : public IFolderStamps {
public:
    explicit OpenFolderStamps(int fd) : m_fd(fd) {}
    ~OpenFolderStamps() override { ::close(m_fd); }
    OpenFolderStamps(const OpenFolderStamps&) = delete;
    OpenFolderStamps& operator=(const OpenFolderStamps&) = delete;

    std::optional<FileStamp> stamp(const std::string& relative) override
    {
        struct stat info {};
        if (relative.empty() || ::fstatat(m_fd, relative.c_str(), &info, 0) != 0 ||
            !S_ISREG(info.st_mode)) {
            return std::nullopt;
        }
        return stampOf(info);
    }

private:
    int m_fd;
};

}  // namespace

std::unique_ptr<IFolderStamps> RealFileSystem::stampsBelow(const std::string& folder)
{
    // A folder that cannot be opened (one that may be searched but not read) is joined to
    // each path instead.
    const int fd = folder.empty() ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return IFileSystem::stampsBelow(folder);
    }
    return std::make_unique<OpenFolderStamps>(fd);
}
#endif

bool RealFileSystem::writeFile(const std::string& path, const std::string& bytes)
{
#ifdef _WIN32
    FILE* file = _wfopen(toPath(path).c_str(), L"wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
#else
    const int fd = createForWriting(path);
    return fd >= 0 && writeAllAndClose(fd, bytes.data(), bytes.size());
#endif
}

namespace {

/// Appends every piece to the file it holds open, and closes it at the finish.
class OpenFileWriter final : public IPieceWriter {
public:
    OpenFileWriter(const OpenFileWriter&) = delete;
    OpenFileWriter& operator=(const OpenFileWriter&) = delete;
#ifdef _WIN32
    explicit OpenFileWriter(FILE* file) : m_file(file) {}
    ~OpenFileWriter() override
    {
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    bool append(std::string_view bytes) override
    {
        m_ok = m_ok && m_file != nullptr &&
               std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
        return m_ok;
    }
    bool finish() override
    {
        if (m_file == nullptr) {
            return false;
        }
        const bool flushed = std::fflush(m_file) == 0;
        const bool closed = std::fclose(m_file) == 0;
        m_file = nullptr;
        return m_ok && flushed && closed;
    }

private:
    FILE* m_file;
#else
    explicit OpenFileWriter(int fd) : m_fd(fd) {}
    ~OpenFileWriter() override
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    bool append(std::string_view bytes) override
    {
        m_ok = m_ok && m_fd >= 0 && writeAll(m_fd, bytes.data(), bytes.size());
        m_written += bytes.size();
#ifdef __linux__
        // The file is flushed to the disk once it is whole. Its pieces are handed to the disk
        // as they come, without waiting for them, so that the disk writes while the rest is
        // made and the flush at the end waits for the last piece only. Only a hint: the flush
        // reports any failure.
        if (m_ok && m_written - m_handedOver >= kHandOverEvery) {
            ::sync_file_range(m_fd, static_cast<off_t>(m_handedOver),
                              static_cast<off_t>(m_written - m_handedOver), SYNC_FILE_RANGE_WRITE);
            m_handedOver = m_written;
        }
#endif
        return m_ok;
    }
    bool finish() override
    {
        if (m_fd < 0) {
            return false;
        }
        const bool closed = ::close(m_fd) == 0;
        m_fd = -1;
        return m_ok && closed;
    }

private:
    static constexpr std::size_t kHandOverEvery = std::size_t{1} << 20;

    int m_fd;
    std::size_t m_written = 0;
    std::size_t m_handedOver = 0;
#endif
    bool m_ok = true;
};

}  // namespace

std::unique_ptr<IPieceWriter> RealFileSystem::openForPieces(const std::string& path)
{
#ifdef _WIN32
    FILE* file = _wfopen(toPath(path).c_str(), L"wb");
    if (file == nullptr) {
        return nullptr;
    }
    return std::make_unique<OpenFileWriter>(file);
#else
    const int fd = createForWriting(path);
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<OpenFileWriter>(fd);
#endif
}

bool RealFileSystem::flushFile(const std::string& path)
{
#ifdef _WIN32
    HANDLE handle = CreateFileW(toPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool ok = FlushFileBuffers(handle) != 0;
    CloseHandle(handle);
    return ok;
#else
    // Opened for reading: fsync needs no write access, so that a file already given the
    // read-only mode of the file it replaces can be flushed too.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
#endif
}

bool RealFileSystem::flushFiles(const std::vector<std::string>& paths)
{
#ifdef __linux__
    // The writing of every file is started first: the blocks of all are then allocated in
    // the same few journal commits, and the flushes that follow mostly find their file written,
    // instead of each waiting for a commit of its own.
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
            ::close(fd);
        }
    }
#endif
    for (const std::string& path : paths) {
        if (!flushFile(path)) {
            return false;
        }
    }
    return true;
}

bool RealFileSystem::renameFile(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    return MoveFileExW(toPath(from).c_str(), toPath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool RealFileSystem::copyFile(const std::string& from, const std::string& to)
{
    std::error_code error;
    if (!fs::is_regular_file(toPath(from), error)) {
        return false;
    }
#ifdef _WIN32
    // copy_file of MinGW's library fails with "file exists" whenever the target exists, even
    // when asked to overwrite it; the system's own copy replaces it.
    const fs::path target = toPath(to);
    if (CopyFileW(toPath(from).c_str(), target.c_str(), FALSE) == 0) {
        return false;
    }
    // The copy takes over the source's attributes. A read-only copy could be neither flushed
    // nor deleted, so a failed move could not take it back.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const DWORD readOnly = FILE_ATTRIBUTE_READONLY;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & readOnly) != 0) {
        return SetFileAttributesW(target.c_str(), attributes & ~readOnly) != 0;
    }
    return true;
#else
    // Copied in pieces, read to the end rather than by the size the file reports, which is 0
    // for some files that still have content (those of /proc, for one); a file of any size
    // takes no more memory than a piece.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return false;
    }
    const int out = createForWriting(to);
    if (out < 0) {
        ::close(in);
        return false;
    }
    std::vector<char> piece(std::size_t{1} << 20);
    bool copied = true;
    for (;;) {
        const ssize_t n = ::read(in, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        if (!writeAll(out, piece.data(), static_cast<std::size_t>(n))) {
            copied = false;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0 || !copied) {
        return false;
    }
    // Permissions are kept where the file system has them; a copy is a copy without.
    keepModeOf(from, to);
    return true;
#endif
}

bool RealFileSystem::removeFile(const std::string& path)
{
    std::error_code error;
    const fs::path p = toPath(path);
    if (!fs::is_regular_file(fs::symlink_status(p, error)) &&
        !fs::is_symlink(fs::symlink_status(p, error))) {
        return false;
    }
    return fs::remove(p, error) && !error;
}

bool RealFileSystem::createFolder(const std::string& path)
{
    std::error_code error;
    return fs::create_directory(toPath(path), error) && !error;
}

bool RealFileSystem::removeFolder(const std::string& path)
{
    std::error_code error;
    const fs::path p = toPath(path);
    if (!fs::is_directory(fs::symlink_status(p, error))) {
        return false;
    }
    // remove takes an empty folder only, never what is in it.
    return fs::remove(p, error) && !error;
}

bool RealFileSystem::removeFolderTree(const std::string& path)
{
    std::error_code error;
    const fs::path p = toPath(path);
    if (!fs::is_directory(fs::symlink_status(p, error))) {
        return false;
    }
    // remove_all removes a link itself, not what it points to.
    fs::remove_all(p, error);
    return !error && !fs::exists(fs::symlink_status(p, error));
}

bool RealFileSystem::renameFolder(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING the rename fails when the target exists.
    return MoveFileExW(toPath(from).c_str(), toPath(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
#else
    // rename would replace an empty folder of the target's name; the callers hold the
    // library's lock, so the look before it is not raced by another vmu.
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0 || errno != ENOENT) {
        return false;
    }
    if (::lstat(from.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool RealFileSystem::keepModeOf(const std::string& model, const std::string& path)
{
#ifdef _WIN32
    // The attributes that matter (read-only) are refused by the replace itself.
    (void)model;
    (void)path;
    return true;
#else
    struct stat info {};
    if (::stat(model.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        // A new file: the permissions the user's mask leaves of rw for everyone.
        static const mode_t mask = [] {
            const mode_t old = ::umask(022);
            ::umask(old);
            return old;
        }();
        return ::chmod(path.c_str(), 0666 & ~mask) == 0;
    }
    // The superuser keeps the file its owner's; anyone else can only own what they write.
    if (::geteuid() == 0 && ::chown(path.c_str(), info.st_uid, info.st_gid) != 0) {
        return false;
    }
    return ::chmod(path.c_str(), info.st_mode & 07777) == 0;
#endif
}

void RealFileSystem::removeStaleTemporaries(const std::string& folder)
{
    RemoveStaleTemporaries(folder);
}

bool RealFileSystem::lockLibrary(const std::string& root, int waitMs)
{
    return library_lock::Acquire(root, waitMs);
}

void RealFileSystem::unlockLibrary(const std::string& root)
{
    library_lock::Release(root);
}

void RealFileSystem::noteTemporary(const std::string& temporary, const std::string& restoreTo)
{
    library_lock::NoteTemporary(temporary, restoreTo);
}

bool RealFileSystem::commitRenames(const std::vector<std::pair<std::string, std::string>>& renames)
{
    return library_lock::CommitRenames(renames);
}

}  // namespace vmu
