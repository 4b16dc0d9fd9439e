#include "platform/path_join.h"

namespace vmu {

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && path.back() != kPathSeparator) {
        path.push_back(kPathSeparator);
    }
    path.append(name);
    return path;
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
