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

/// Gives every window of the program vmu's own icon; the application object must exist.
void SetApplicationIcon();

/// The result of reading the command line.
struct StartOptions {
    /// The folder --root names, absolute; none without --root.
    std::optional<std::string> root;
    /// Set when the program is to end at once with this code (help, version, a bad option).
    std::optional<int> exitCode;
};
/// Reads --root DIR, --help and --version from the program's arguments (the program's name
/// first, each with its bytes as ProgramArguments gives them); prints help, version or a
/// one-line error itself. The application object must exist.
StartOptions ReadCommandLine(const std::vector<std::string>& arguments);

/// The library the window opens on, by StartLibrary with the machine's file system, the
/// user's settings and Qt's boxes: --root, the program's folder when it is a Velmora tree, the
/// remembered library, else the one the user chooses. Nothing when the user cancels, and then
/// the program has written nothing (Qt's own folder chooser, when the user opened it, keeps
/// its last folder in Qt's settings). The QApplication must exist.
std::optional<std::string> FindWindowLibrary(const StartOptions& options,
                                             const std::string& programFolder);

/// Builds the services and the window on the root folder and runs the event loop; the
/// QApplication must exist. Returns the program's exit code.
int RunMainWindow(const std::string& root);

/// The window's part of the program once the command line is read and the QApplication
/// exists: finds the library, then opens the window on it. A cancelled chooser ends it at
/// once with 0, the window never opened and nothing written.
int RunWindow(const StartOptions& options, const std::string& programFolder);

/// The whole program: reads the command line without a display, then opens the window.
int RunApplication(int argc, char* argv[]);

}  // namespace vmu
