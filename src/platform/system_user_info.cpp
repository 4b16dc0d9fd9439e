/*
 * Gives the account name of the process's user, in UTF-8 on Windows and as stored on POSIX, or an
 * empty string when none is found.
 */
#include "platform/system_user_info.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#endif

namespace vmu {

std::string SystemUserInfo::userName()
{
#ifdef _WIN32
    wchar_t buffer[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(buffer, &size)) {
        return {};
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminating null: "Ann" gives 4, so the string gets 3 characters.
    std::string name(bytes > 0 ? bytes - 1 : 0, '\0');
    if (bytes > 1) {
        WideCharToMultiByte(CP_UTF8, 0, buffer, -1, name.data(), bytes, nullptr, nullptr);
    }
    return name;
#else
    if (const passwd* entry = ::getpwuid(::geteuid());
        entry != nullptr && entry->pw_name != nullptr) {
        return entry->pw_name;
    }
    if (const char* name = std::getenv("USER"); name != nullptr) {
        return name;
    }
    return {};
#endif
}

}  // namespace vmu
