#include "platform/library_lock.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "platform/data_folder.h"
#include "platform/temporary_names.h"
#include "platform/windows_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#endif

namespace vmu::library_lock {
namespace {

// ---- The lock file, one small set of primitives per platform ----

#ifdef _WIN32
using Handle = HANDLE;
const Handle kNoHandle = INVALID_HANDLE_VALUE;

std::string StateFolder()
{
    if (const wchar_t* dir = _wgetenv(L"VMU_STATE_DIR"); dir != nullptr && *dir != L'\0') {
        CreateDirectoryW(dir, nullptr);
        return Narrow(dir);
    }
    const wchar_t* base = _wgetenv(L"LOCALAPPDATA");
    if (base == nullptr || *base == L'\0') {
        base = _wgetenv(L"TEMP");
    }
    if (base == nullptr || *base == L'\0') {
        return {};
    }
    const std::wstring folder = std::wstring(base) + L"\\vmu";
    CreateDirectoryW(folder.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        return {};
    }
    return Narrow(folder);
}

std::string RealPath(const std::string& path)
{
    wchar_t buffer[32768];
    const DWORD n = GetFullPathNameW(Wide(path).c_str(), 32768, buffer, nullptr);
    return n == 0 || n >= 32768 ? path : Narrow(std::wstring(buffer, n));
}

Handle OpenLockFile(const std::string& path)
{
    return CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool TryLock(Handle h)
{
    OVERLAPPED at{};
    return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

void Unlock(Handle h)
{
    OVERLAPPED at{};
    UnlockFileEx(h, 0, 1, 0, &at);
}

void CloseLockFile(Handle h)
{
    CloseHandle(h);
}

std::string ReadAll(Handle h)
{
    std::string content;
    LARGE_INTEGER zero{};
    SetFilePointerEx(h, zero, nullptr, FILE_BEGIN);
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        content.append(buffer, got);
    }
    return content;
}

bool Truncate(Handle h)
{
    LARGE_INTEGER zero{};
    return SetFilePointerEx(h, zero, nullptr, FILE_BEGIN) && SetEndOfFile(h);
}

bool Append(Handle h, const std::string& bytes, bool durable)
{
    LARGE_INTEGER zero{};
    DWORD written = 0;
    const bool ok =
        SetFilePointerEx(h, zero, nullptr, FILE_END) &&
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size();
    return ok && (!durable || FlushFileBuffers(h));
}

bool Exists(const std::string& path)
{
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Remove(const std::string& path)
{
    return DeleteFileW(Wide(path).c_str()) != 0;
}

bool RenameOver(const std::string& from, const std::string& to)
{
    return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void Pause()
{
    Sleep(20);
}
#else
using Handle = int;
const Handle kNoHandle = -1;

std::string StateFolder()
{
    const char* given = std::getenv("VMU_STATE_DIR");
    std::string folder = OwnUserFolder("VMU_STATE_DIR", "XDG_STATE_HOME", ".local/state");
    if (!folder.empty() || (given != nullptr && *given != '\0')) {
        return folder;
    }
    // No writable home (a service account, another user's HOME kept by su).
    folder = "/tmp/vmu-" + std::to_string(::geteuid());
    return OwnFolder(folder) ? folder : std::string{};
}

std::string RealPath(const std::string& path)
{
    char buffer[PATH_MAX];
    return ::realpath(path.c_str(), buffer) != nullptr ? std::string(buffer) : path;
}

Handle OpenLockFile(const std::string& path)
{
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool TryLock(Handle h)
{
    return ::flock(h, LOCK_EX | LOCK_NB) == 0;
}

void Unlock(Handle h)
{
    ::flock(h, LOCK_UN);
}

void CloseLockFile(Handle h)
{
    ::close(h);
}

std::string ReadAll(Handle h)
{
    std::string content;
    char buffer[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(h, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return content;
}

bool Truncate(Handle h)
{
    return ::ftruncate(h, 0) == 0;
}

bool Append(Handle h, const std::string& bytes, bool durable)
{
    const off_t end = ::lseek(h, 0, SEEK_END);
    if (end < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(h, bytes.data() + done, bytes.size() - done, end + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return !durable || ::fdatasync(h) == 0;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool Remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

bool RenameOver(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}
#endif

/// Removes a temporary folder of ours (an archive unpacked into it) with what is in it, or a
/// temporary file. remove_all takes a link itself, never what it points to.
bool RemoveTemporary(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path p(std::u8string(path.begin(), path.end()));
    if (std::filesystem::is_directory(std::filesystem::symlink_status(p, error))) {
        std::filesystem::remove_all(p, error);
        return !error;
    }
    return Remove(path);
}

// ---- The journal ----

/// One line of the journal: a temporary file, and what it replaces or stands in for.
struct Entry {
    char kind = 'T';  // T: to be removed; K: an old file set aside; C: committed to replace
    std::string temporary;
    std::string target;
};

std::string Escape(const std::string& path)
{
    std::string out;
    for (const char c : path) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Line(const Entry& entry)
{
    std::string line(1, entry.kind);
    line += '\t';
    line += Escape(entry.temporary);
    line += '\t';
    line += Escape(entry.target);
    line += '\n';
    return line;
}

/// The complete lines of a journal; a line cut short by a kill is dropped.
std::vector<Entry> Parse(const std::string& journal)
{
    std::vector<Entry> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = journal.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = journal.substr(start, end - start);
        const std::size_t first = line.find('\t');
        const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (line.size() < 2 || second == std::string::npos ||
            (line[0] != 'T' && line[0] != 'K' && line[0] != 'C')) {
            continue;
        }
        Entry entry{line[0], Unescape(line.substr(first + 1, second - first - 1)),
                    Unescape(line.substr(second + 1))};
        // Whatever the file says, only our own temporary files are ever touched.
        if (IsTemporaryName(entry.temporary)) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

/// Clears what the entries left in the tree. finishCommitted: the change that wrote them
/// ended without finishing (a kill), so committed groups are completed; otherwise the change
/// is over and what is left of them is stale. Returns the entries whose file is still there.
std::vector<Entry> Clear(const std::vector<Entry>& entries, bool finishCommitted)
{
    std::set<std::string> settled;
    std::vector<Entry> left;
    // Committed and set-aside files first: their plain "temporary" entry must not remove them.
    for (const char kind : {'C', 'K'}) {
        for (const Entry& entry : entries) {
            if (entry.kind != kind || !settled.insert(entry.temporary).second ||
                !Exists(entry.temporary)) {
                continue;
            }
            bool done = false;
            if (kind == 'C' && finishCommitted) {
                done = RenameOver(entry.temporary, entry.target);
            } else if (kind == 'K' && !entry.target.empty() && !Exists(entry.target)) {
                done = RenameOver(entry.temporary, entry.target);
            }
            // An old folder set aside goes only once the new one has taken its place; one that
            // could not be put back stays for the user.
            const bool replaced = kind != 'K' || entry.target.empty() || Exists(entry.target);
            if (!done && !(replaced ? RemoveTemporary(entry.temporary) : Remove(entry.temporary))) {
                left.push_back(entry);
            }
        }
    }
    for (const Entry& entry : entries) {
        if (entry.kind == 'T' && settled.insert(entry.temporary).second &&
            Exists(entry.temporary) && !RemoveTemporary(entry.temporary)) {
            left.push_back(entry);
        }
    }
    return left;
}

struct Held {
    std::string path;
    Handle handle = kNoHandle;
    int depth = 0;
    /// Whether anything was written into the journal since it was last cleared.
    bool written = false;
};

/// The locks this process holds, by lock file: one file handle each, so that a second
/// acquisition in the same process deepens the lock instead of waiting for itself.
std::map<std::string, Held>& Locks()
{
    static std::map<std::string, Held> locks;
    return locks;
}

/// The lock that notes go to. A process works on one library at a time, so it holds at most
/// one lock that has a file.
Held* Current()
{
    for (auto& [path, held] : Locks()) {
        if (held.depth > 0 && held.handle != kNoHandle) {
            return &held;
        }
    }
    return nullptr;
}

std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

/// Clears and rewrites the journal to hold only the entries given.
void Rewrite(Held& held, const std::vector<Entry>& entries)
{
    Truncate(held.handle);
    std::string bytes;
    for (const Entry& entry : entries) {
        bytes += Line(entry);
    }
    if (!bytes.empty()) {
        Append(held.handle, bytes, false);
    }
    held.written = !bytes.empty();
}

}  // namespace

std::string LockFilePath(const std::string& root)
{
    // Found once per library: every change asks for it twice.
    static std::map<std::string, std::string> known;
    if (const auto it = known.find(root); it != known.end()) {
        return it->second;
    }
    const std::string folder = StateFolder();
    if (folder.empty()) {
        return known[root] = std::string{};
    }
    const std::string name = LibraryKey(root) + ".lock";
#ifdef _WIN32
    return known[root] = folder + "\\" + name;
#else
    return known[root] = folder + "/" + name;
#endif
}

std::string LibraryKey(const std::string& root)
{
    char name[20];
    std::snprintf(name, sizeof name, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(RealPath(root))));
    return name;
}

bool Acquire(const std::string& root, int waitMs)
{
    // Loose files (no library) have nothing to lock.
    const std::string path = root.empty() ? std::string{} : LockFilePath(root);
    if (path.empty()) {
        return true;
    }
    Held& held = Locks()[path];
    if (held.depth > 0) {
        ++held.depth;
        return true;
    }
    held.path = path;
    held.handle = OpenLockFile(path);
    if (held.handle == kNoHandle) {
        // Nothing to lock with: the change goes ahead as it would without other programs.
        held.depth = 1;
        return true;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (!TryLock(held.handle)) {
        if (std::chrono::steady_clock::now() >= until) {
            CloseLockFile(held.handle);
            held.handle = kNoHandle;
            return false;
        }
        Pause();
    }
    held.depth = 1;
    // A journal left by the last holder means it ended in the middle of a change.
    const std::string journal = ReadAll(held.handle);
    if (!journal.empty()) {
        Rewrite(held, Clear(Parse(journal), true));
    }
    return true;
}

void Release(const std::string& root)
{
    if (root.empty()) {
        return;
    }
    const std::string path = LockFilePath(root);
    auto it = Locks().find(path);
    if (it == Locks().end() || it->second.depth == 0) {
        return;
    }
    Held& held = it->second;
    if (--held.depth > 0) {
        return;
    }
    if (held.handle != kNoHandle) {
        if (held.written) {
            // The change is over: whatever of its temporary files is still there is stale.
            Rewrite(held, Clear(Parse(ReadAll(held.handle)), false));
        }
        Unlock(held.handle);
        CloseLockFile(held.handle);
    }
    Locks().erase(it);
}

void NoteTemporary(const std::string& temporary, const std::string& restoreTo)
{
    Held* held = Current();
    if (held == nullptr) {
        return;
    }
    held->written = true;
    Append(held->handle, Line(Entry{restoreTo.empty() ? 'T' : 'K', temporary, restoreTo}), false);
}

bool CommitRenames(const std::vector<std::pair<std::string, std::string>>& renames)
{
    Held* held = Current();
    if (held == nullptr) {
        return true;
    }
    std::string bytes;
    for (const auto& [temporary, target] : renames) {
        bytes += Line(Entry{'C', temporary, target});
    }
    held->written = true;
    return Append(held->handle, bytes, true);
}

}  // namespace vmu::library_lock
