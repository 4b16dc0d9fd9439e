#pragma once

#include <cstdio>
#include <string>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vmu::test {

/// Makes a file or folder immutable on disk (chattr +i, which holds even for root) for the
/// object's lifetime, where the file system and the process's rights allow it.
class ImmutableOnDisk {
public:
    explicit ImmutableOnDisk(std::string path) : m_path(std::move(path)) { m_held = setFlag(true); }
    ~ImmutableOnDisk()
    {
        if (m_held) {
            setFlag(false);
        }
    }
    ImmutableOnDisk(const ImmutableOnDisk&) = delete;
    ImmutableOnDisk& operator=(const ImmutableOnDisk&) = delete;

    bool held() const { return m_held; }

private:
    bool setFlag(bool on) const
    {
#ifdef __linux__
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
#else
        (void)on;
        return false;
#endif
    }

    std::string m_path;
    bool m_held = false;
};

/// Takes every permission from a file for the object's lifetime. held() tells whether the
/// file really cannot be opened for reading now (root reads it all the same).
class UnreadableOnDisk {
public:
    explicit UnreadableOnDisk(std::string path) : m_path(std::move(path))
    {
#ifdef __linux__
        struct stat info {};
        if (::stat(m_path.c_str(), &info) == 0 && ::chmod(m_path.c_str(), 0) == 0) {
            m_mode = info.st_mode & 07777;
            m_changed = true;
            std::FILE* file = std::fopen(m_path.c_str(), "rb");
            m_held = file == nullptr;
            if (file != nullptr) {
                std::fclose(file);
            }
        }
#endif
    }
    ~UnreadableOnDisk()
    {
#ifdef __linux__
        if (m_changed) {
            ::chmod(m_path.c_str(), m_mode);
        }
#endif
    }
    UnreadableOnDisk(const UnreadableOnDisk&) = delete;
    UnreadableOnDisk& operator=(const UnreadableOnDisk&) = delete;

    bool held() const
    {
        return m_held;
    }

private:
    std::string m_path;
    unsigned m_mode = 0;
    bool m_changed = false;
    bool m_held = false;
};

}  // namespace vmu::test
