#pragma once

#include <string>

namespace vmu {

/// How a file named for a command's output is to be written.
struct OutputTarget {
    enum class Kind {
        /// A regular file, or nothing yet: replaced atomically.
        File,
        /// A character device or a FIFO, which a rename would replace by a regular file: written
        /// into as a stream.
        Stream,
        /// A folder or any other kind of file: not written.
        Refused,
    };
    Kind kind = Kind::Refused;
    /// The file to write: the path itself, or the final target of the symbolic links it names,
    /// so that the links stay.
    std::string path;
};

/// What the path names, its symbolic links followed. On Windows every path is a file to be
/// replaced (the replacement refuses a folder).
OutputTarget ExamineOutput(const std::string& path);

/// Writes the bytes into an existing character device or FIFO, creating and emptying nothing;
/// a FIFO that no one reads is not waited for. False when it cannot be opened so, when the path
/// no longer names a stream, or when a write fails (also when the reader goes away). Always
/// false on Windows.
bool WriteIntoStream(const std::string& path, const std::string& bytes);

}  // namespace vmu
