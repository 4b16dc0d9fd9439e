#pragma once

#include <optional>
#include <string>
#include <vector>

class QCoreApplication;

namespace vmu {

/// The program's names as Qt shows them (the "vmu" of --version, the settings' organisation).
void SetApplicationNames();
/// Loads Qt's own Russian texts, so that its boxes read "Да", "Нет", "Отмена"; false when the
/// translation is not installed (the boxes then keep Qt's English).
bool InstallRussianTranslation(QCoreApplication& app);

/// The result of reading the command line.
struct StartOptions {
    /// The library's root folder: --root, or the program file's folder.
    std::string root;
    /// Set when the program is to end at once with this code (help, version, a bad option).
    std::optional<int> exitCode;
};
/// Reads --root DIR, --help and --version from the program's arguments (the program's name
/// first, each with its bytes as ProgramArguments gives them); prints help, version or a
/// one-line error itself. The application object must exist.
StartOptions ReadCommandLine(const std::vector<std::string>& arguments);

/// Builds the services and the window on the root folder and runs the event loop; the
/// QApplication must exist. Returns the program's exit code.
int RunMainWindow(const std::string& root);

/// The whole program: reads the command line without a display, then opens the window.
int RunApplication(int argc, char* argv[]);

}  // namespace vmu
