#pragma once

#ifndef _WIN32

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace vmu::test {

/// The test's own environment for a program it starts, with no display to be had: Qt's
/// offscreen platform instead of any X or Wayland display.
inline std::vector<std::string> HeadlessEnvironment()
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
            std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0) {
            env.emplace_back(*e);
        }
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    return env;
}

}  // namespace vmu::test

#endif
