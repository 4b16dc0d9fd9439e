// vmu-sample: writes a sample Velmora library for demos, tests and benchmarks.

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/real_file_system.h"
#include "platform/system_user_info.h"
#include "tools/sample_host_stand_in.h"
#include "tools/sample_library.h"
#include "tools/sample_user_name.h"
#include "tools/unsynced_file_system.h"

namespace {

// The default of 60 is repeated as the starting value of modules in main, so the two must change
// together.
constexpr const char* kUsage =
    "usage: vmu-sample --root DIR [--modules N] [--dictionaries N] [--seed S] [--user NAME]\n"
    "                  [--large-descriptor BYTES] [--force]\n"
    "Writes a sample library of N modules (default 60) into DIR, which is created when\n"
    "missing and must be empty unless --force is given. The users folder is that of NAME,\n"
    "by default the current login, the user the window records a started module for.\n"
#ifdef _WIN32
    "No stand-in for the host program is written on Windows: give F12 a Velmora.exe of\n"
    "your own in DIR.\n";
#else
    "DIR/Velmora.exe is a shell script standing in for the host program: started by F12,\n"
    "it shows the module recorded for the user and logs it in DIR/velmora-stand-in.log.\n";
#endif

// Status 2 marks a wrong command line; a folder that can't be used or a failed write ends with 1.
int usageError(const std::string& message)
{
    std::fprintf(stderr, "vmu-sample: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Accepts the text when the number fills it to the end: "12x" stops at "x" and is refused, as are
// an empty text, a leading space or plus, and a value too large for Number. A minus is refused for
// an unsigned type.
template <typename Number>
bool parseNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

// Going through u8string makes the path read the bytes as UTF-8; a plain narrow string would be
// taken in the system's own encoding on Windows.
std::filesystem::path toPath(const std::string& utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

int main(int argc, char** argv)
{
    std::string root;
    int modules = 60;
    // Stands for "not given". The option refuses negative values, so no user input can be mistaken
    // for it.
    int dictionaries = -1;
    std::uint32_t seed = 1;
    vmu::SystemUserInfo system;
    std::string user = vmu::sample::defaultUserName(system);
    int largeDescriptor = 0;
    bool force = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Acts as soon as it is met: bad options before it have already ended the program, and
        // those after it are not looked at.
        if (option == "--help" || option == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (option == "--force") {
            force = true;
            continue;
        }
        // The options from here on take a value. An unknown word at the very end lands here too,
        // hence the two causes in the message.
        if (i + 1 >= argc) {
            return usageError("unknown option or missing value: " + std::string(option));
        }
        // Moving i past the value keeps it from being read as an option, so "--root --force" names
        // a folder called "--force".
        const std::string_view value = argv[++i];
        bool good = true;
        if (option == "--root") {
            root = value;
            good = !root.empty();
        } else if (option == "--modules") {
            // The range test runs after a successful parse. Zero modules are accepted.
            good = parseNumber(value, modules) && modules >= 0;
        } else if (option == "--dictionaries") {
            good = parseNumber(value, dictionaries) && dictionaries >= 0;
        } else if (option == "--seed") {
            good = parseNumber(value, seed);
        } else if (option == "--user") {
            user = value;
            good = vmu::sample::isUsableUserName(user);
        } else if (option == "--large-descriptor") {
            good = parseNumber(value, largeDescriptor) && largeDescriptor >= 0;
        } else {
            return usageError("unknown option: " + std::string(option));
        }
        if (!good) {
            return usageError("bad value for " + std::string(option) + ": " + std::string(value));
        }
    }
    // An empty value was refused in the loop, so an empty root here means the option was not
    // given.
    if (root.empty()) {
        return usageError("--root is required");
    }

    std::error_code error;
    const std::filesystem::path rootPath = toPath(root);
    // These overloads report an error as false instead of throwing. A missing folder is no error
    // and goes on to the write; one that can't be listed counts as not empty.
    if (std::filesystem::exists(rootPath, error)) {
        if (!std::filesystem::is_directory(rootPath, error)) {
            std::fprintf(stderr, "vmu-sample: %s exists and is not a folder\n", root.c_str());
            return 1;
        }
        if (!force && !std::filesystem::is_empty(rootPath, error)) {
            std::fprintf(stderr,
                         "vmu-sample: %s is not empty; give --force to write into it anyway\n",
                         root.c_str());
            return 1;
        }
    }

    // The module count sets the starting options, so the explicit ones have to be laid over them
    // afterwards; without --dictionaries the derived number stays.
    vmu::SampleLibrary::Options options = vmu::SampleLibrary::Options::forModules(modules);
    if (dictionaries >= 0) {
        options.dictionaries = dictionaries;
    }
    options.seed = seed;
    options.userName = user;
    options.largeDescriptorBytes = largeDescriptor;
    options.hostStandIn = true;

    // Declared before fs, which is built on it, so that it is also destroyed after it.
    vmu::RealFileSystem disk;
    vmu::UnsyncedFileSystem fs(disk);
    vmu::SampleLibrary::Summary summary;
    // The steady clock is not moved by changes to the system time, and the span covers the write
    // alone, not the checks before it.
    const auto started = std::chrono::steady_clock::now();
    const bool ok = vmu::SampleLibrary::write(fs, root, options, summary);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The summary is printed after a successful write; a failed one ends here without any figures.
    if (!ok) {
        std::fprintf(stderr, "vmu-sample: could not write the library into %s\n", root.c_str());
        return 1;
    }
    // The totals are sums of the installed and reserve counts. A megabyte is 1024 * 1024 bytes
    // here, so 1572864 bytes print as 1.5 MB.
    std::printf(
        "vmu-sample: %d modules (%d installed, %d in reserve), %d dictionaries (%d installed, "
        "%d in reserve), %lld files, %.1f MB in %s, seed %u, %.2f s\n",
        summary.installedModules + summary.reserveModules, summary.installedModules,
        summary.reserveModules, summary.installedDictionaries + summary.reserveDictionaries,
        summary.installedDictionaries, summary.reserveDictionaries, summary.files,
        static_cast<double>(summary.bytes) / (1024.0 * 1024.0), root.c_str(), seed, seconds);
    // Names the user actually taken, which matters when --user was left out and the default
    // applied.
    std::printf("vmu-sample: the users folder is that of %s%s\n", user.c_str(),
                vmu::sample::kHostStandInPossible ? "; Velmora.exe stands in for the host" : "");
    return 0;
}
