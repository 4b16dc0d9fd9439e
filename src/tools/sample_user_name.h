#pragma once

#include <string>
#include <string_view>

namespace vmu {

class IUserInfo;

namespace sample {

/// The user a sample library is written for when none is given.
inline constexpr std::string_view kFallbackUserName = "reader";

/// Whether the name can be a user's folder: not empty, not "." or "..", and free of path
/// separators, drive colons and control characters.
bool isUsableUserName(std::string_view name);

/// The user name the window takes from the system, trimmed as the window trims it, so that
/// the sample library's user folder is the one the window writes into; the fallback name when
/// the system gives none that can be a folder.
std::string defaultUserName(IUserInfo& user);

}  // namespace sample
}  // namespace vmu
