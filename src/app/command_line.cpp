#include "app/command_line.h"

#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "cli/argument_parser.h"
#include "cli/cli_texts.h"
#include "cli/run_command.h"
#include "listing/library_choice.h"
#include "platform/absolute_path.h"
#include "platform/ini_settings_store.h"
#include "platform/program_arguments.h"
#include "platform/program_folder.h"
#include "platform/quiet_services.h"
#include "platform/real_file_system.h"
#include "platform/system_user_info.h"
#if defined(_WIN32) && defined(VMU_WITH_WINDOW)
#include "qt/qt_settings_store.h"
#endif

namespace vmu::app {
namespace {

/// The organisation under which the window's settings are kept (QtSettingsStore's).
[[maybe_unused]] constexpr const char* kSettingsOrganisation = "VMU";

/// The arguments after the program's name, with their bytes.
std::vector<std::string> Arguments(int argc, char** argv)
{
    std::vector<std::string> arguments = ProgramArguments(argc, argv);
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    return arguments;
}

/// The library of a command without --root, found as the window finds it but never asked
/// for: the program's folder when it is a Velmora tree, else the library chosen in the window
/// last. None leaves the root empty, with the line that says to give --root.
void FindLibrary(IFileSystem& fs, cli::CommandRequest& request)
{
#ifndef _WIN32
    // The file the window's settings are in, read without loading the toolkit.
    IniSettingsStore store(kSettingsOrganisation);
#elif defined(VMU_WITH_WINDOW)
    // The registry, where the window keeps them on Windows.
    QtSettingsStore store;
#else
    // Without the window no library was ever chosen.
    MemorySettingsStore store;
#endif
    // Nothing here writes a setting.
    ReadOnlySettingsStore settings(store);
    const ResolvedLibrary library = ResolveLibrary(fs, settings, std::nullopt, ProgramFolder());
    if (library.source != LibrarySource::None) {
        request.root = AbsoluteFolderPath(library.folder);
        return;
    }
    request.noLibrary = library.rememberedGone.empty()
                            ? std::string(cli::cli_texts::NoLibrary)
                            : cli::cli_texts::RememberedLibraryGone(library.rememberedGone);
}

}  // namespace

bool NamesCommand(int argc, char** argv)
{
    // The window takes no positional argument: any one is a command, and one that names no
    // command is answered by the command line with the commands there are.
    return cli::FirstPositional(Arguments(argc, argv)).has_value();
}

bool AsksForHelpOrVersion(int argc, char** argv)
{
    const cli::ParsedArguments::Action action = cli::ParseArguments(Arguments(argc, argv)).action;
    return action == cli::ParsedArguments::Action::Help ||
           action == cli::ParsedArguments::Action::Version;
}

int RunCommandLine(int argc, char** argv)
{
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#endif
    cli::ParsedArguments parsed = cli::ParseArguments(Arguments(argc, argv));
    switch (parsed.action) {
    case cli::ParsedArguments::Action::UsageError:
        cli::WriteErrorLine(std::cerr, parsed.error);
        return cli::exit_status::UsageError;
    case cli::ParsedArguments::Action::Help:
        std::cout << cli::cli_texts::Help(argc > 0 ? argv[0] : "vmu");
        return cli::exit_status::Success;
    case cli::ParsedArguments::Action::Version:
        std::cout << "vmu " << VMU_VERSION << '\n';
        return cli::exit_status::Success;
    case cli::ParsedArguments::Action::Run: break;
    }

    RealFileSystem fs;
    cli::CommandRequest& request = parsed.request;
    if (parsed.root) {
        // An empty one stays empty and is refused.
        request.root = AbsoluteFolderPath(*parsed.root);
    } else {
        FindLibrary(fs, request);
    }
    // "-" is standard output, not a file of that name.
    if (request.output && *request.output != cli::kStandardOutput) {
        request.output = AbsolutePath(*request.output);
    }

    SystemUserInfo user;
    // No command reads a setting (only the host's start does, which no command makes), so
    // the command line needs neither the settings store nor the toolkit that reads it.
    MemorySettingsStore settings;
    std::ios::sync_with_stdio(false);
    return cli::RunCommand(request, std::cout, std::cerr,
                           cli::CommandEnvironment{fs, user, settings});
}

}  // namespace vmu::app
