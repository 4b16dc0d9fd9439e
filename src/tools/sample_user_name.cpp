/*
 * Chooses the folder name for a user: the system's name if it can serve as one path component, or
 * else the fallback.
 */
#include "tools/sample_user_name.h"

#include "library/text.h"
#include "platform/i_user_info.h"

namespace vmu::sample {

bool isUsableUserName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below 0x20;
        // the cast lets UTF-8 names such as Cyrillic ones through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':') {
            return false;
        }
    }
    return true;
}

std::string defaultUserName(IUserInfo& user)
{
    // The views below point into this string, so it must outlive them.
    const std::string given = user.userName();
    // The window cuts the name at a NUL and trims the blanks around it.
    std::string_view name = text::trimBlanks(given);
    if (const std::size_t nul = name.find('\0'); nul != std::string_view::npos) {
        name = name.substr(0, nul);
    }
    return isUsableUserName(name) ? std::string(name) : std::string(kFallbackUserName);
}

}  // namespace vmu::sample
