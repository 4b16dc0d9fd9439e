#pragma once

// What the programs that measure vmu on large libraries share beyond bench_support.h: the
// cache of generated libraries, the window on one of them, and the peak memory.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "events/open_window.h"
#include "platform/path_join.h"
#include "platform/real_file_system.h"
#include "tools/sample_library.h"
#include "tools/unsynced_file_system.h"
#include "window/frm_main.h"

namespace vmu::scale {

/// The size of the one large descriptor that quick view is measured on.
constexpr int kLargeDescriptorBytes = 5 * 1024 * 1024;
/// Books in every module of the scale libraries, so that the report has 66 links per module.
constexpr int kBooksPerModule = 66;

using bench::RawRead;
using bench::RawReadBookDescriptors;
using bench::RawReadDescriptors;
using bench::RawReadDictionaries;
/// Everything a window needs from the outside, with the real file system.
using BenchServices = bench::QuietServices<>;

/// The core window on a root, loaded as at start-up.
struct BenchWindow {
    BenchServices s;
    std::unique_ptr<frmMain> w;

    explicit BenchWindow(const std::string& root)
    {
        w = OpenMainWindow(s.services(), root, true);
        ShowWithoutScreen(*w);
        (void)w->takeInjectedKeys();
    }
};

// ---- The cache of generated libraries ----

/// A library's folder in the cache: "m1000" for 1,000 modules, "large" for the one with the
/// 5 MB descriptor.
inline std::string LibraryName(int modules)
{
    if (modules <= 0) {
        return "large";
    }
    std::string name = "m";
    name += std::to_string(modules);
    return name;
}

/// The options a library of the cache is written with: 66 books per module, descriptors
/// only (no book pages), a dictionary for every five modules up to 2,000.
inline SampleLibrary::Options LibraryOptions(int modules)
{
    if (modules <= 0) {
        SampleLibrary::Options options = SampleLibrary::Options::forModules(100);
        options.largeDescriptorBytes = kLargeDescriptorBytes;
        options.bookPages = false;
        return options;
    }
    SampleLibrary::Options options = SampleLibrary::Options::forModules(modules);
    options.booksPerModule = kBooksPerModule;
    options.bookPages = false;
    return options;
}

/// Writes the library into cache/name unless a complete one is there already (a marker
/// beside it says so). Returns its root, or empty text when it could not be written.
inline std::string EnsureLibrary(const std::string& cache, int modules)
{
    namespace fs = std::filesystem;
    const std::string name = LibraryName(modules);
    const fs::path root = fs::path(cache) / name;
    const fs::path marker = fs::path(cache) / (name + ".done");
    std::error_code error;
    if (fs::exists(marker, error) && fs::is_directory(root, error)) {
        return root.string();
    }
    fs::remove_all(root, error);
    fs::create_directories(root, error);
    RealFileSystem disk;
    UnsyncedFileSystem unsynced(disk);
    SampleLibrary::Summary summary;
    if (!SampleLibrary::write(unsynced, root.string(), LibraryOptions(modules), summary)) {
        return {};
    }
    std::ofstream(marker) << summary.files << " files, " << summary.bytes << " bytes\n";
    return root.string();
}

/// Reads a library's descriptors once, so that every figure of a run starts from the same
/// warm file cache instead of the first one paying for the disk.
inline void WarmUp(const std::string& root)
{
    RealFileSystem fs;
    for (int pass = 0; pass < 2; ++pass) {
        (void)RawReadBookDescriptors(fs, root);
        (void)RawReadDictionaries(fs, JoinPath(root, "Dictionaries"), true);
    }
}

// ---- Memory ----

/// A line of /proc/self/status in kB ("VmHWM", "VmRSS"); -1 where there is no such file.
inline long StatusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0) {
            std::istringstream fields(line.substr(key.size() + 1));
            long kb = -1;
            fields >> kb;
            return kb;
        }
    }
    return -1;
}

/// Bytes of the names the two lists hold.
inline std::size_t NamesBytes(const frmMain& w)
{
    std::size_t bytes = 0;
    for (const SortedListBox& list : w.List1) {
        for (const std::string& entry : list.entries()) {
            bytes += entry.size();
        }
    }
    return bytes;
}

/// The contour of Combo1 that holds the most modules at the first category's place: the
/// other books, in every generated library.
inline int LargestContour()
{
    return 2;
}

}  // namespace vmu::scale
