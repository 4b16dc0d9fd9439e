// A stand-in for the host program: it records how it was started in a marker file of its
// working folder, so a test can see that it ran, where, and with which arguments.
//
//   fake_host [--wait-for FILE] [ARGUMENT...]
//
// With --wait-for it first waits (up to 20 s) for FILE to appear, which lets a test prove
// that the starter did not wait for it.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    int first = 1;
    if (argc >= 3 && std::string(argv[1]) == "--wait-for") {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(argv[2]) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        first = 3;
    }
    {
        std::ofstream marker("host-started.tmp", std::ios::binary | std::ios::trunc);
        marker << "arguments: " << (argc - first) << "\n";
        for (int i = first; i < argc; ++i) {
            marker << argv[i] << "\n";
        }
    }
    // Renamed into place so that a reader never sees it half written.
    return std::rename("host-started.tmp", "host-started.txt") == 0 ? 0 : 1;
}
