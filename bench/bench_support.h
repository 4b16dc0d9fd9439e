#pragma once

// What every benchmark shares: the window's services without any user, and the raw reads
// that the figures are set against (descriptors read whole as bytes, nothing decoded or
// matched).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/path_join.h"
#include "platform/quiet_services.h"
#include "platform/real_file_system.h"
#include "platform/services.h"

namespace vmu::bench {

/// A path as the program's UTF-8 text.
inline std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

/// Everything a window needs from the outside, on the given file system: the quiet services,
/// whose dialogs answer what a run sets up (standingInputAnswer, standingQuestionAnswer).
template <typename FileSystem = RealFileSystem>
struct QuietServices : vmu::QuietServices {
    FileSystem fs;

    Services services() { return with(fs); }
};

// ---- The floors ----

struct RawRead {
    std::size_t files = 0;
    std::size_t bytes = 0;

    RawRead& operator+=(const RawRead& more)
    {
        files += more.files;
        bytes += more.bytes;
        return *this;
    }
};

/// Every subfolder of a contour folder, its "velmora.ini" read whole, or "velmora" when
/// that is missing or empty: what a listing must read at the least.
template <typename FileSystem>
RawRead RawReadDescriptors(FileSystem& fs, const std::string& folder)
{
    RawRead read;
    for (const std::string& name : fs.listSubfolders(folder)) {
        const std::string module = JoinPath(folder, name);
        std::optional<std::string> text = fs.readFile(JoinPath(module, "velmora.ini"));
        if (!text || text->empty()) {
            text = fs.readFile(JoinPath(module, "velmora"));
        }
        if (text) {
            ++read.files;
            read.bytes += text->size();
        }
    }
    return read;
}

/// The descriptors of every book module: the root's and the commentaries'.
template <typename FileSystem>
RawRead RawReadBookDescriptors(FileSystem& fs, const std::string& root)
{
    RawRead read = RawReadDescriptors(fs, root);
    read += RawReadDescriptors(fs, JoinPath(root, "Commentaries"));
    return read;
}

/// The ".idx" files of a dictionary folder, listed, and read whole when `contents` is set.
template <typename FileSystem>
RawRead RawReadDictionaries(FileSystem& fs, const std::string& folder, bool contents)
{
    RawRead read;
    for (const std::string& name : fs.listFiles(folder, ".idx")) {
        ++read.files;
        if (contents) {
            if (const std::optional<std::string> text = fs.readFile(JoinPath(folder, name))) {
                read.bytes += text->size();
            }
        } else {
            read.bytes += name.size();
        }
    }
    return read;
}

/// The given files read whole, in their order; `files` counts those that could be read.
template <typename FileSystem>
RawRead RawReadFiles(FileSystem& fs, const std::vector<std::string>& paths)
{
    RawRead read;
    for (const std::string& path : paths) {
        if (const std::optional<std::string> text = fs.readFile(path)) {
            ++read.files;
            read.bytes += text->size();
        }
    }
    return read;
}

}  // namespace vmu::bench
