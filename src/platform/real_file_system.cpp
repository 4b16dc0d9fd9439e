#include "platform/real_file_system.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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

bool endsWithNoCase(const std::string& name, const std::string& suffix)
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
    return attributes == INVALID_FILE_ATTRIBUTES ? 0u : static_cast<std::uint32_t>(attributes);
#else
    // POSIX files carry no attribute set; report the archive bit that every ordinary file has.
    return isFile(path) ? 0x20u : 0u;
#endif
}

#ifdef _WIN32
std::vector<std::string> RealFileSystem::listFiles(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(toPath(folder), error);
    if (error) {
        return names;
    }
    for (const fs::directory_entry& entry : it) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError) || hiddenOrSystem(entry.path())) {
            continue;
        }
        std::string name = toUtf8(entry.path().filename());
        if (endsWithNoCase(name, suffix)) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> RealFileSystem::listSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(toPath(folder), error);
    if (error) {
        return names;
    }
    for (const fs::directory_entry& entry : it) {
        std::error_code entryError;
        if (entry.is_directory(entryError)) {
            names.push_back(toUtf8(entry.path().filename()));
        }
    }
    return names;
}
#else
namespace {

enum class EntryKind { File, Folder };

// The names of a folder's entries of one kind, in the order the system lists them, links
// followed as a directory search follows them. Read straight from the directory stream: a
// listing walks tens of thousands of folders, and building a path object for each entry cost
// more than the listing itself.
std::vector<std::string> listEntries(const std::string& folder, EntryKind wanted)
{
    std::vector<std::string> names;
    DIR* dir = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat info {};
            if (::fstatat(dirFd, name, &info, 0) != 0) {
                continue;
            }
            isFolder = S_ISDIR(info.st_mode);
            isFile = S_ISREG(info.st_mode);
        }
        if (wanted == EntryKind::Folder ? isFolder : isFile) {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

}  // namespace

std::vector<std::string> RealFileSystem::listFiles(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names = listEntries(folder, EntryKind::File);
    std::erase_if(names, [&](const std::string& name) { return !endsWithNoCase(name, suffix); });
    return names;
}

std::vector<std::string> RealFileSystem::listSubfolders(const std::string& folder)
{
    return listEntries(folder, EntryKind::Folder);
}
#endif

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
#else
namespace {

// Reads an open file to its end into a text of the size the file has, closing it. A listing
// reads thousands of small files, so there is no stream buffer and no growing text.
std::optional<std::string> readToEnd(int fd, bool ordinaryOnly)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || (ordinaryOnly && !S_ISREG(info.st_mode))) {
        ::close(fd);
        return std::nullopt;
    }
    std::string content(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0, '\0');
    std::size_t filled = 0;
    for (;;) {
        ssize_t got;
        if (filled < content.size()) {
            got = ::read(fd, content.data() + filled, content.size() - filled);
            if (got > 0) {
                filled += static_cast<std::size_t>(got);
            }
        } else {
            // The expected size is in: a small read tells the end from a file that grew.
            char more[4096];
            got = ::read(fd, more, sizeof more);
            if (got > 0) {
                content.append(more, static_cast<std::size_t>(got));
                filled = content.size();
            }
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
    }
    ::close(fd);
    content.resize(filled);
    return content;
}

}  // namespace

std::optional<std::string> RealFileSystem::readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    return readToEnd(fd, false);
}

std::optional<std::string> RealFileSystem::readOrdinaryFile(const std::string& path)
{
    if (path.empty()) {
        return std::nullopt;
    }
    // Not blocking, so that a named pipe is refused by the test below instead of waiting for
    // a writer; an ordinary file reads the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    return readToEnd(fd, true);
}
#endif

bool RealFileSystem::writeFile(const std::string& path, const std::string& bytes)
{
#ifdef _WIN32
    FILE* file = _wfopen(toPath(path).c_str(), L"wb");
#else
    FILE* file = std::fopen(path.c_str(), "wb");
#endif
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && flushed && closed;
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
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
#endif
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
    return fs::copy_file(toPath(from), toPath(to), fs::copy_options::overwrite_existing, error) && !error;
}

bool RealFileSystem::removeFile(const std::string& path)
{
    std::error_code error;
    const fs::path p = toPath(path);
    if (!fs::is_regular_file(fs::symlink_status(p, error)) && !fs::is_symlink(fs::symlink_status(p, error))) {
        return false;
    }
    return fs::remove(p, error) && !error;
}

}  // namespace vmu
