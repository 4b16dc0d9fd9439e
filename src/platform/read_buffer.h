#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace vmu {

/// What identifies the content of a file on the disk without reading it: its length, its
/// times of change in nanoseconds (the content's and the inode's) and its inode. A file
/// written again or replaced gets another stamp; a file renamed keeps its inode and the time
/// of its content (the inode's time of change may move).
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

/// Bytes read from file after file into the same memory: grown when a file needs more, never
/// cleared, so that reading many small files allocates and fills nothing per file.
class ReadBuffer {
public:
    char* data() { return m_data.get(); }
    const char* data() const { return m_data.get(); }
    std::size_t capacity() const { return m_capacity; }

    /// Room for at least bytes, the first keep bytes kept.
    void reserve(std::size_t bytes, std::size_t keep = 0)
    {
        if (bytes <= m_capacity) {
            return;
        }
        const std::size_t grown = bytes < m_capacity * 2 ? m_capacity * 2 : bytes;
        // new char[] leaves the bytes as they are: nothing is filled that a read overwrites.
        std::unique_ptr<char[]> larger(new char[grown]);
        if (keep > 0) {
            std::memcpy(larger.get(), m_data.get(), keep < m_capacity ? keep : m_capacity);
        }
        m_data = std::move(larger);
        m_capacity = grown;
    }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity = 0;
};

/// What a read into a ReadBuffer found: its first length bytes are the file's start.
struct FileRead {
    std::size_t length = 0;
    /// As FilePrefix::size: the length when the bytes are the whole file, more when it goes on.
    std::uint64_t size = 0;
    /// The stamp of the file as read, when the file system gives stamps and the file did not
    /// change its length while it was read; nothing otherwise.
    std::optional<FileStamp> stamp;

    bool cut() const { return size > length; }
};

}  // namespace vmu
