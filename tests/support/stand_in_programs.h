#pragma once

// Programs the tests start in place of real ones, and the files they are started on.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/temp_tree.h"

namespace vmu::test {

/// The smallest file that passes for a Windows program: a DOS header whose offset at 0x3C
/// points just behind it, to the signature "PE\0\0".
inline std::string TinyWindowsProgram()
{
    std::string bytes(0x40, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    return bytes + std::string("PE\0\0", 4);
}

#ifndef _WIN32

/// PATH set for the test's lifetime and put back afterwards, so that programs started by
/// their bare names are the test's stand-ins.
class ScopedPath {
public:
    explicit ScopedPath(const std::string& value)
    {
        if (const char* old = std::getenv("PATH")) {
            m_old = old;
        }
        ::setenv("PATH", value.c_str(), 1);
    }
    ~ScopedPath()
    {
        if (m_old) {
            ::setenv("PATH", m_old->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
    }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    std::optional<std::string> m_old;
};

/// A shell script with the execute permission at the path, relative to the tree.
inline void ExecutableScript(const TempTree& tree, const std::string& relative,
                             const std::string& body)
{
    tree.file(relative, "#!/bin/sh\n" + body);
    std::filesystem::permissions(tree.path(relative), std::filesystem::perms::owner_all);
}

/// A script body that writes, into the file of that name in its working folder, that
/// folder and then each argument, one a line; renamed into place whole.
inline std::string RecordingScript(const std::string& record)
{
    return "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > " + record +
           ".tmp && mv " + record + ".tmp " + record + "\n";
}

#endif

}  // namespace vmu::test
