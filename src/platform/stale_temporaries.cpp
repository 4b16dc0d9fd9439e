/*
 * Scans one folder, without descending into subfolders, and deletes leftover temporary files. Each
 * entry's name is first parsed for its writer's process id, then that id is looked up among the
 * processes of this machine, and the file's age is compared with a quiet period. Windows and POSIX
 * have separate versions of the lookup and the scan but share the name parser. A folder that
 * cannot be opened gives 0, and a failed deletion is passed over without being counted.
 */
#include "platform/stale_temporaries.h"

#include <cstdlib>
#include <ctime>
#include <string_view>

#include "platform/temporary_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#endif

namespace vmu {
namespace {

constexpr long kQuietSeconds = 60;

/// The writer's process id in a temporary file's name; 0 when the name holds none.
unsigned long WriterOf(std::string_view name)
{
    const std::size_t mark = name.find(kTemporaryMark);
    if (mark == std::string_view::npos) {
        return 0;
    }
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    unsigned long pid = 0;
    std::size_t i = 0;
    // At most ten digits are read. "123-4" stops at the dash with 123; an eleven-digit run stops
    // on a digit, fails the dash test below and gives 0.
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i < 10; ++i) {
        pid = pid * 10 + static_cast<unsigned long>(rest[i] - '0');
    }
    // "<pid>-<n>"; anything else is not a name we made.
    return i > 0 && i < rest.size() && rest[i] == '-' ? pid : 0;
}

#ifdef _WIN32
bool Runs(unsigned long pid)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        // Access denied means the process exists but may not be opened, so it counts as running.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    // A zero wait only polls: a process handle is signalled once the process has ended, so a
    // timeout means it still runs.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}
#else
bool Runs(unsigned long pid)
{
    // Signal 0 delivers nothing and only tests that the process exists; EPERM means it does, under
    // another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
#endif

}  // namespace

int RemoveStaleTemporaries(const std::string& folder)
{
    int removed = 0;
#ifdef _WIN32
    // The names are ASCII after the mark, so the wide search needs no more than a pattern.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, folder.data(), static_cast<int>(folder.size()), wide.data(),
                            n);
    }
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((wide + L"\\*.vmu-tmp-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    do {
        const std::wstring name = found.cFileName;
        // Only the ASCII part after the mark is read.
        std::string ascii;
        for (const wchar_t c : name) {
            ascii += c < 128 ? static_cast<char>(c) : '?';
        }
        const unsigned long pid = WriterOf(ascii);
        // File times count 100-nanosecond ticks, so 60 seconds are 600000000. Adding to the write
        // time, not subtracting from now, keeps a time in the future from wrapping the unsigned
        // difference.
        const bool quiet = ticks(now) > ticks(found.ftLastWriteTime) + kQuietSeconds * 10000000ull;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && pid != 0 && quiet &&
            !Runs(pid) && DeleteFileW((wide + L"\\" + name).c_str())) {
            ++removed;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
#else
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return 0;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const unsigned long pid = WriterOf(entry->d_name);
        if (pid == 0 || Runs(pid)) {
            continue;
        }
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        // lstat does not follow a symbolic link, so a link fails the regular-file test and stays.
        // The unlink comes last, after every check has passed.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime >= kQuietSeconds && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
#endif
    return removed;
}

}  // namespace vmu
