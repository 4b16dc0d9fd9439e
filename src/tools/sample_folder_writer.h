#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vmu {
class IFileSystem;
}

namespace vmu::sample {

struct FileJob {
    std::string path;
    std::string bytes;
    /// Made executable after writing, for whoever may read it.
    bool executable = false;
};

/// Adds the execute permission wherever the file has the read one; true when it has it.
bool makeExecutable(const std::string& path);

struct FolderJob {
    std::string folder;  // made first when not empty
    std::vector<FileJob> files;
};

/// Makes the bytes of one folder. Each task owns its random numbers, drawn in order before
/// any task runs, so neither the thread that runs it nor the time it runs can change a byte.
using FolderTask = std::function<FolderJob()>;

/// Makes the folder and those above it on the disk; true when it is there. IFileSystem has no
/// way to make folders; the tree is meant for real disks anyway.
bool makeFolders(const std::string& path);

/// Builds and writes the folders on a few threads: making the small files costs about as
/// much as writing them, and both spread well.
class FolderWriter {
public:
    explicit FolderWriter(IFileSystem& fs) : m_fs(fs) {}

    /// Runs every task and writes its folder; false when any folder or file could not be
    /// written, after which the tasks not yet started are left alone.
    bool run(const std::vector<FolderTask>& tasks);

    /// The files and bytes written by run.
    long long files() const { return m_files; }
    long long bytes() const { return m_bytes; }

private:
    bool writeFolder(const FolderJob& job);

    IFileSystem& m_fs;
    std::atomic<long long> m_files{0};
    std::atomic<long long> m_bytes{0};
};

}  // namespace vmu::sample
