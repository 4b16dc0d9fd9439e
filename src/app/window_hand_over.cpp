/*
 * Locates the separate window executable and replaces the current process with it, or answers a
 * help or version request here without starting it. The argument scan decides which:
 * AsksTheWindowForHelpOrVersion has to accept the arguments before AnswerHelpOrVersion runs,
 * because the latter does not check them again. HandOverToTheWindow takes its target from
 * WindowProgram, which tries a fixed order of places. On Windows no candidate is accepted and the
 * hand-over just returns 2.
 */
#include "app/window_hand_over.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "cli/cli_texts.h"
#include "platform/program_arguments.h"
#include "platform/program_folder.h"

namespace vmu::app {
namespace {

#ifndef VMU_WINDOW_FROM_BIN
// Relative to the program's folder: from "/usr/bin" it gives "/usr/bin/../libexec/vmu/vmu-window",
// that is "/usr/libexec/vmu/vmu-window". The build may define another value.
#define VMU_WINDOW_FROM_BIN "../libexec/vmu/vmu-window"
#endif
constexpr std::string_view kWindowFromBin = VMU_WINDOW_FROM_BIN;
#ifndef VMU_WINDOW_INSTALLED
#define VMU_WINDOW_INSTALLED "/usr/libexec/vmu/vmu-window"
#endif
constexpr std::string_view kWindowInstalled = VMU_WINDOW_INSTALLED;
// Where the Debian package puts it, whatever prefix the build was configured with.
constexpr std::string_view kWindowOfThePackage = "/usr/libexec/vmu/vmu-window";
constexpr std::string_view kWindowName = "vmu-window";

bool IsProgramFile(const std::string& path)
{
#ifdef _WIN32
    (void)path;
    return false;
#else
    struct stat info {};
    // The regular-file test is needed because a directory can pass X_OK too; stat follows symbolic
    // links, so a link to an executable file counts.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
#endif
}

/// The window's options as its parser reads them, when every argument is one of them.
struct WindowOptions {
    bool help = false;
    bool version = false;
};

// Stops at the first argument it does not know, so after a false result the options may be partly
// filled.
bool ReadWindowOptions(const std::vector<std::string>& arguments, WindowOptions& options)
{
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") {
            options.help = true;
        } else if (argument == "-v" || argument == "--version") {
            options.version = true;
        } else if (argument == "--root" && i + 1 < arguments.size()) {
            // The next argument is the folder, whatever it looks like: in "--root --help" the
            // second word is not a help request. A final "--root" without a value is refused
            // below.
            ++i;
        } else if (argument.rfind("--root=", 0) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string WindowProgram(const std::string& programFolder)
{
    // Without a known folder not even the absolute places are tried.
    if (programFolder.empty()) {
        return {};
    }
    // For "/" the base is empty, so that the joined paths do not begin with two slashes.
    const std::string base = programFolder == "/" ? std::string() : programFolder;
    for (const std::string& candidate :
         {base + '/' + std::string(kWindowFromBin), base + '/' + std::string(kWindowName),
          std::string(kWindowInstalled), std::string(kWindowOfThePackage)}) {
        if (IsProgramFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool AsksTheWindowForHelpOrVersion(int argc, char** argv)
{
    WindowOptions options;
    // With no arguments the scan succeeds but sets neither flag, so the answer is false.
    return ReadWindowOptions(ProgramArguments(argc, argv), options) &&
           (options.help || options.version);
}

int AnswerHelpOrVersion(int argc, char** argv)
{
    WindowOptions options;
    ReadWindowOptions(ProgramArguments(argc, argv), options);
    // Help wins when both are asked for.
    if (!options.help) {
        std::cout << "vmu " << VMU_VERSION << '\n';
        return 0;
    }
    // The window's own help, as its option parser lays it out.
    std::cout << "Использование: " << (argc > 0 ? argv[0] : "vmu")
              << " [параметры]\n"
                 "Менеджер модулей Velmora: без команды открывается окно.\n"
                 "\n"
                 "Параметры:\n"
                 "  -h, --help     Вывод справки по параметрам командной строки.\n"
                 "  --help-all     Вывод справки с особыми параметрами Qt.\n"
                 "  -v, --version  Показать сведения о версии.\n"
                 "  --root <DIR>   Корневая папка Velmora. Без неё: папка программы, если в ней\n"
                 "                 Velmora, иначе библиотека, выбранная в прошлый раз, иначе "
                 "выбор\n"
                 "                 папки.\n"
              << cli::cli_texts::CommandsOfTheHelp();
    return 0;
}

int HandOverToTheWindow(int argc, char** argv)
{
#ifdef _WIN32
    (void)argc;
    (void)argv;
    return 2;
#else
    const std::string folder = ProgramFolder();
    const std::string window = WindowProgram(folder);
    if (window.empty()) {
        std::cerr << "vmu: не найдена программа окна " << kWindowName << " ("
                  << (folder.empty() ? std::string(".") : folder) << '/' << kWindowFromBin
                  << "); команды работают без неё: vmu --help\n";
        return 2;
    }
    // The window takes the folder of the program started as a possible library, and that is
    // this one's, not its own under libexec.
    setenv(kProgramFolderVariable, folder.c_str(), 1);
    // execv needs an array ended by a null pointer; the strings stay those of argv, so argv[0] is
    // still the name vmu was started by.
    std::vector<char*> arguments(argv, argv + argc);
    arguments.push_back(nullptr);
    execv(window.c_str(), arguments.data());
    // Reached only when execv failed. The error is kept first, since the calls below may overwrite
    // errno.
    const int error = errno;
    unsetenv(kProgramFolderVariable);
    std::cerr << "vmu: не удалось запустить " << window << ": " << std::strerror(error) << '\n';
    return 2;
#endif
}

}  // namespace vmu::app
