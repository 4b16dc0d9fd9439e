#pragma once

#include <string>

namespace vmu {

class IFileSystem;

/// Holds the library's lock for the length of one change (a scope), so that a second vmu, or
/// the window and a command, never interleave their changes of the same files. Nested changes
/// share the lock.
class LibraryChange {
public:
    /// How long a change waits for another program's change to end before giving up.
    static constexpr int kWaitMs = 5000;

    LibraryChange(IFileSystem& fs, std::string root, int waitMs = kWaitMs);
    ~LibraryChange();
    LibraryChange(const LibraryChange&) = delete;
    LibraryChange& operator=(const LibraryChange&) = delete;

    /// False when another program kept the library locked: the change must not be made.
    bool held() const { return m_held; }

private:
    IFileSystem& m_fs;
    std::string m_root;
    bool m_held;
};

/// What the user is told when a change had to be given up for another program's.
inline constexpr const char* LibraryBusyText =
    "Библиотеку сейчас изменяет другая программа (возможно, ещё одна копия vmu). "
    "Ничего не изменено; попробуйте ещё раз.";

}  // namespace vmu
