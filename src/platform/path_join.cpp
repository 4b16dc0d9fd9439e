/*
 * Builds paths and takes them apart as plain text, without asking the file system. Both splitters
 * cut at the last kPathSeparator, so on Windows a '/' does not count.
 */
#include "platform/path_join.h"

namespace vmu {

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path;
    JoinPathInto(path, folder, name);
    return path;
}

// Neither view may point into path, whose text is overwritten before they are read.
void JoinPathInto(std::string& path, std::string_view folder, std::string_view name)
{
    // One allocation at most, for the whole path.
    path.clear();
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    // An empty folder gives the bare name, not a path from the root.
    if (!path.empty() && path.back() != kPathSeparator) {
        path.push_back(kPathSeparator);
    }
    path.append(name);
}

std::string_view PathLeaf(std::string_view path)
{
    const std::size_t at = path.find_last_of(kPathSeparator);
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::string_view PathFolder(std::string_view path)
{
    const std::size_t at = path.find_last_of(kPathSeparator);
    return at == std::string_view::npos ? std::string_view{} : path.substr(0, at);
}

}  // namespace vmu
