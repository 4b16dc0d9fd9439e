/*
 * Picks one folder for the user's data from environment variables, makes it when missing and
 * returns its path, or empty text when it fails the final check. Both platform branches try the
 * override first and then a per-user base with "vmu" added. Results of the folder-making calls are
 * ignored throughout, because the check made afterwards decides.
 */
#include "platform/data_folder.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include "platform/windows_text.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vmu {

#ifdef _WIN32
namespace {

bool FolderMade(const std::wstring& folder)
{
    // Fails when the folder already exists, which is fine: the attributes read next tell a folder
    // from a file of that name.
    CreateDirectoryW(folder.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string UserDataFolder()
{
    if (const wchar_t* dir = _wgetenv(L"VMU_DATA_DIR"); dir != nullptr && *dir != L'\0') {
        return FolderMade(dir) ? Narrow(dir) : std::string{};
    }
    const wchar_t* base = _wgetenv(L"LOCALAPPDATA");
    if (base == nullptr || *base == L'\0') {
        return {};
    }
    const std::wstring folder = std::wstring(base) + L"\\vmu";
    return FolderMade(folder) ? Narrow(folder) : std::string{};
}
#else
bool OwnFolder(const std::string& folder)
{
    ::mkdir(folder.c_str(), 0700);
    struct stat info {};
    // lstat describes a link itself rather than its target, so a link to a folder fails S_ISDIR.
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && ::access(folder.c_str(), W_OK) == 0;
}

std::string OwnUserFolder(const char* overrideVariable, const char* xdgVariable,
                          const char* homeRelative)
{
    if (const char* dir = std::getenv(overrideVariable); dir != nullptr && *dir != '\0') {
        return OwnFolder(dir) ? std::string(dir) : std::string{};
    }
    std::string base;
    // A relative path counts as unset here, so the result never depends on the current directory.
    if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        base = home;
        // Each level of the relative folder ("name/name") is made in turn.
        const std::string relative = homeRelative;
        for (std::size_t from = 0; from <= relative.size();) {
            // For ".local/share" the slash is at 6, then find gives npos, which min turns into 12;
            // from becomes 13 and the loop ends.
            const std::size_t slash = std::min(relative.find('/', from), relative.size());
            base += '/';
            base += relative.substr(from, slash - from);
            ::mkdir(base.c_str(), 0700);
            from = slash + 1;
        }
    } else {
        return {};
    }
    ::mkdir(base.c_str(), 0700);
    const std::string folder = base + "/vmu";
    return OwnFolder(folder) ? folder : std::string{};
}

std::string UserDataFolder()
{
    return OwnUserFolder("VMU_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}
#endif

}  // namespace vmu
