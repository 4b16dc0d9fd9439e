#pragma once

// Real faults on a Linux disk for tests: immutable files and a small, full file system.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace vmu::test {

/// Runs a program found on PATH with an argument vector (no shell), its output dropped, and
/// waits for it: its exit code, or -1 when it could not be started or did not end normally.
int RunTool(const std::vector<std::string>& argv);

/// Files and folders made immutable (chattr +i) for one test; every one is made mutable
/// again when the object goes, also when the test failed halfway.
class ImmutableFiles {
public:
    ImmutableFiles() = default;
    ~ImmutableFiles();
    ImmutableFiles(const ImmutableFiles&) = delete;
    ImmutableFiles& operator=(const ImmutableFiles&) = delete;

    /// Makes the path refuse every change (attribute "i"), or take only additions ("a": a
    /// folder then takes new files but lets none be renamed or removed); false when the
    /// machine will not (not root, a file system without the attribute, no chattr).
    bool add(const std::string& path, const std::string& attribute = "i");
    /// Makes every path mutable again.
    void release();

private:
    std::vector<std::pair<std::string, std::string>> m_paths;  // path, attribute
};

/// A small tmpfs mounted on a folder for one test, unmounted when the object goes.
class SmallDisk {
public:
    SmallDisk() = default;
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    /// Mounts a tmpfs of the size ("64k") on the folder; false when the machine refuses.
    bool mount(const std::string& folder, const std::string& size);
    void unmount();
    /// Fills the disk with a file in the folder until nothing more fits.
    void fill(const std::string& fillerPath) const;

private:
    std::string m_folder;
};

inline int RunTool(const std::vector<std::string>& argv)
{
    std::vector<std::string> texts = argv;
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started =
        posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline ImmutableFiles::~ImmutableFiles()
{
    release();
}

inline bool ImmutableFiles::add(const std::string& path, const std::string& attribute)
{
    if (RunTool({"chattr", "+" + attribute, path}) != 0) {
        return false;
    }
    m_paths.emplace_back(path, attribute);
    return true;
}

inline void ImmutableFiles::release()
{
    for (auto it = m_paths.rbegin(); it != m_paths.rend(); ++it) {
        RunTool({"chattr", "-" + it->second, it->first});
    }
    m_paths.clear();
}

inline SmallDisk::~SmallDisk()
{
    unmount();
}

inline bool SmallDisk::mount(const std::string& folder, const std::string& size)
{
    if (RunTool({"mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", folder}) != 0) {
        return false;
    }
    m_folder = folder;
    return true;
}

inline void SmallDisk::unmount()
{
    if (m_folder.empty()) {
        return;
    }
    if (RunTool({"umount", m_folder}) != 0) {
        // Something still holds a file open there: detach it all the same.
        RunTool({"umount", "-l", m_folder});
    }
    m_folder.clear();
}

inline void SmallDisk::fill(const std::string& fillerPath) const
{
    std::FILE* file = std::fopen(fillerPath.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    static const char block[512] = {};
    // Unbuffered, so that every byte that fits is on the disk when the write fails.
    std::setvbuf(file, nullptr, _IONBF, 0);
    while (std::fwrite(block, 1, sizeof block, file) == sizeof block) {
    }
    while (std::fwrite(block, 1, 1, file) == 1) {
    }
    std::fclose(file);
}

}  // namespace vmu::test
