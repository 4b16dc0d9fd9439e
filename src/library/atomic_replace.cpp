#include "library/atomic_replace.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "library/path_join.h"
#include "platform/i_file_system.h"

namespace vmu {
namespace {

constexpr const char* kTemporaryMark = ".vmu-tmp-";
/// The longest file name that file systems take, in bytes (UTF-16 units on Windows, never
/// more than the UTF-8 bytes).
constexpr std::size_t kLongestName = 255;

}  // namespace

std::string TemporaryPathBeside(const std::string& path)
{
    static std::atomic<unsigned long> counter{0};
    static const unsigned long stamp = static_cast<unsigned long>(
        std::chrono::steady_clock::now().time_since_epoch().count() & 0xFFFFFF);
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, "%s%06lx-%lu", kTemporaryMark, stamp, ++counter);
    // A name near the limit would become too long with the mark: the temporary file then
    // goes by the mark alone, still in the same folder so that the rename stays atomic.
    if (PathLeaf(path).size() + std::strlen(suffix) > kLongestName) {
        return std::string(path.substr(0, path.size() - PathLeaf(path).size())) + suffix;
    }
    return path + suffix;
}

bool IsTemporaryName(const std::string& name)
{
    return name.find(kTemporaryMark) != std::string::npos;
}

bool ReplaceFileAtomically(IFileSystem& fs, const std::string& path, const std::string& bytes)
{
    if (path.empty() || fs.isDirectory(path)) {
        return false;
    }
    const std::string temporary = TemporaryPathBeside(path);
    if (fs.writeFile(temporary, bytes) && fs.flushFile(temporary) && fs.renameFile(temporary, path)) {
        return true;
    }
    fs.removeFile(temporary);
    return false;
}

bool CopyFileAtomically(IFileSystem& fs, const std::string& from, const std::string& to)
{
    if (from.empty() || to.empty() || fs.isDirectory(to)) {
        return false;
    }
    const std::string temporary = TemporaryPathBeside(to);
    if (fs.copyFile(from, temporary) && fs.flushFile(temporary) && fs.renameFile(temporary, to)) {
        return true;
    }
    fs.removeFile(temporary);
    return false;
}

}  // namespace vmu
