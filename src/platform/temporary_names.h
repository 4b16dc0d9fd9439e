#pragma once

#include <string_view>

namespace vmu {

/// What every temporary file of the program carries in its name, followed by the process id
/// of its writer: "<name>.vmu-tmp-<pid>-<n>".
inline constexpr std::string_view kTemporaryMark = ".vmu-tmp-";

/// Whether a file name (or a path ending in one) is one of our temporary files.
inline bool IsTemporaryName(std::string_view name)
{
    const std::size_t slash = name.find_last_of("/\\");
    const std::string_view leaf = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return leaf.find(kTemporaryMark) != std::string_view::npos;
}

}  // namespace vmu
