#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace vmu::test {

/// Waits up to 20 seconds for a file that a started program writes; whether it came.
inline bool WaitForFile(const std::string& path)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(path)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace vmu::test
