/*
 * Carries out folder jobs on disk with several threads. The run method lets its threads draw task
 * indices from one shared counter; each task yields a folder's bytes, which writeFolder puts in
 * place before the thread takes another. A failure clears a shared flag, so the threads finish the
 * job in hand and start no more. File contents go through the file system interface, while folders
 * and permissions are handled by std::filesystem directly.
 */
#include "tools/sample_folder_writer.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <system_error>
#include <thread>

#include "library/atomic_replace.h"
#include "platform/i_file_system.h"
#include "platform/usable_processors.h"

namespace vmu::sample {
namespace {

constexpr std::size_t kMostWriterThreads = 8;

std::filesystem::path toPath(const std::string& utf8)
{
    // From char8_t text the path is read as UTF-8 on every platform, which plain char does not
    // give on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

bool makeFolders(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(toPath(path), error);
    return std::filesystem::is_directory(toPath(path), error);
}

bool makeExecutable(const std::string& path)
{
    // The atomic write has given the file the permissions of a new file under the user's
    // mask; execute follows read, as chmod +x does it.
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::perms now = fs::status(toPath(path), error).permissions();
    if (error) {
        return false;
    }
    // Each class gets execute only where it can read: 0640 becomes 0750, and 0600 becomes 0700.
    fs::perms exec = fs::perms::none;
    if ((now & fs::perms::owner_read) != fs::perms::none) {
        exec |= fs::perms::owner_exec;
    }
    if ((now & fs::perms::group_read) != fs::perms::none) {
        exec |= fs::perms::group_exec;
    }
    if ((now & fs::perms::others_read) != fs::perms::none) {
        exec |= fs::perms::others_exec;
    }
    fs::permissions(toPath(path), exec, fs::perm_options::add, error);
    return !error;
}

bool FolderWriter::run(const std::vector<FolderTask>& tasks)
{
    const std::size_t hardware = UsableProcessors();
    // This number includes the calling thread. With no tasks it is 0, yet work() still runs once,
    // finds nothing and the result is true.
    const std::size_t threads = std::min({hardware, kMostWriterThreads, tasks.size()});
    std::atomic<std::size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        long long files = 0;
        long long bytes = 0;
        for (std::size_t i = next++; i < tasks.size() && ok; i = next++) {
            const FolderJob job = tasks[i]();
            files += static_cast<long long>(job.files.size());
            for (const FileJob& file : job.files) {
                bytes += static_cast<long long>(file.bytes.size());
            }
            if (!writeFolder(job)) {
                ok = false;
            }
        }
        m_files += files;
        m_bytes += bytes;
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        pool.emplace_back(work);
    }
    work();
    for (std::thread& thread : pool) {
        thread.join();
    }
    return ok;
}

bool FolderWriter::writeFolder(const FolderJob& job)
{
    if (!job.folder.empty() && !makeFolders(job.folder)) {
        return false;
    }
    for (const FileJob& file : job.files) {
        if (!ReplaceFileAtomically(m_fs, file.path, file.bytes) ||
            (file.executable && !makeExecutable(file.path))) {
            return false;
        }
    }
    return true;
}

}  // namespace vmu::sample
