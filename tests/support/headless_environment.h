#pragma once

#ifndef _WIN32

#include <cstring>
#include <string>
#include <vector>

#include "support/temp_tree.h"

extern char** environ;

namespace vmu::test {

/// The test's own environment for a program it starts, with no display to be had: Qt's
/// offscreen platform instead of any X or Wayland display. Nor the user's own settings: the
/// program's per-user settings are in configHome, or else in an empty folder of this test
/// program's own.
inline std::vector<std::string> HeadlessEnvironment(const std::string& configHome = {})
{
    static const TempTree ownConfig;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0 &&
            std::strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 &&
            std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0) {
            env.emplace_back(*e);
        }
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("XDG_CONFIG_HOME=" + (configHome.empty() ? ownConfig.root() : configHome));
    return env;
}

}  // namespace vmu::test

#endif
