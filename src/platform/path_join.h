#pragma once

#include <string>
#include <string_view>

namespace vmu {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// Joins a folder and a name with the platform's separator; the one place paths are built.
std::string JoinPath(std::string_view folder, std::string_view name);
/// JoinPath into the string given, in place of what it held: a loop that joins path after
/// path into the same string allocates nothing once it is long enough.
void JoinPathInto(std::string& path, std::string_view folder, std::string_view name);

/// The last part of a path (after the last separator).
std::string_view PathLeaf(std::string_view path);
/// The folder part of a path (before the last separator), or empty text.
std::string_view PathFolder(std::string_view path);

}  // namespace vmu
