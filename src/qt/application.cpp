#include "qt/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <string_view>

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "events/open_window.h"
#include "listing/start_library.h"
#include "platform/absolute_path.h"
#include "platform/program_arguments.h"
#include "platform/program_folder.h"
#include "platform/real_file_system.h"
#include "qt/desktop_services.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_main_window.h"
#include "qt/qt_settings_store.h"
#include "qt/window_place.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

/// A message on standard error, on one line whatever the arguments in it hold; on POSIX with
/// the bytes of the arguments as given.
void printError(const std::string& text)
{
    const std::string line = cli::PlainLine(text);
#ifdef _WIN32
    printLine(stderr, QString::fromStdString(line));
#else
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
#endif
}

/// The value of the last --root, with its bytes. The line has been read by the parser, so
/// every argument is an option or the value after --root.
std::string RootValue(const std::vector<std::string>& arguments)
{
    constexpr std::string_view kWithValue = "--root=";
    std::string value;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            break;
        }
        if (argument == "--root" && i + 1 < arguments.size()) {
            value = arguments[++i];
        } else if (argument.rfind(kWithValue, 0) == 0) {
            value = argument.substr(kWithValue.size());
        }
    }
    return value;
}

}  // namespace

void SetApplicationNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VMU"));
    QCoreApplication::setApplicationName(QStringLiteral("vmu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VMU_VERSION));
}

bool InstallRussianTranslation(QCoreApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void SetApplicationIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/vmu-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

StartOptions ReadCommandLine(const std::vector<std::string>& arguments)
{
    QStringList texts;
    for (const std::string& argument : arguments) {
        texts.append(QString::fromStdString(argument));
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Менеджер модулей Velmora: без команды открывается окно."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption root(
        QStringLiteral("root"),
        QStringLiteral("Корневая папка Velmora. Без неё: папка программы, если в ней Velmora, "
                       "иначе библиотека, выбранная в прошлый раз, иначе выбор папки."),
        QStringLiteral("DIR"));
    parser.addOption(root);

    StartOptions options;
    if (!parser.parse(texts)) {
        printError("vmu: " + parser.errorText().toStdString());
        options.exitCode = 2;
        return options;
    }
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        std::fputs(cli::cli_texts::CommandsOfTheHelp().c_str(), stdout);
        options.exitCode = 0;
        return options;
    }
    if (parser.isSet(version)) {
        printLine(stdout, QStringLiteral("vmu " VMU_VERSION));
        options.exitCode = 0;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printError("vmu: лишний аргумент: " + parser.positionalArguments().first().toStdString());
        options.exitCode = 2;
        return options;
    }
    if (!parser.isSet(root)) {
        // The library is found once the application can ask for one.
        return options;
    }
    // The folder with the bytes it was given, which need not be UTF-8 on POSIX.
    const std::string folder = RootValue(arguments);
    RealFileSystem fs;
    if (folder.empty() || !fs.isDirectory(folder)) {
        printError("vmu: " + cli::cli_texts::NoRoot(folder));
        options.exitCode = 2;
        return options;
    }
    // Absolute, no separator at its end; a ".." is left for the system to resolve, since the
    // folder before it may be a symbolic link.
    options.root = AbsoluteFolderPath(folder);
    return options;
}

std::optional<std::string> FindWindowLibrary(const StartOptions& options,
                                             const std::string& programFolder)
{
    RealFileSystem fs;
    // The boxes of the start have no window to stand over yet.
    QtDialogs dialogs;
    QtSettingsStore settings;
    const std::optional<std::string> library =
        StartLibrary(fs, dialogs, settings, options.root, programFolder);
    if (!library) {
        return std::nullopt;
    }
    return AbsoluteFolderPath(*library);
}

int RunMainWindow(const std::string& root)
{
    DesktopServices desktop;

    // Qt's text widgets hold texts of any length.
    const std::unique_ptr<frmMain> core =
        OpenMainWindow(desktop.services(), root, /*largeTextOk*/ true);

    QtMainWindow window(*core);
    desktop.attachTo(window);
    window.placeAsCreated();
    // The user's own settings of this program, under the names SetApplicationNames gives.
    QSettings place;
    RestoreWindowPlace(window, place);
    window.show();
    const int exitCode = QApplication::exec();
    RememberWindowPlace(window, place);
    return exitCode;
}

int RunWindow(const StartOptions& options, const std::string& programFolder)
{
    const std::optional<std::string> library = FindWindowLibrary(options, programFolder);
    if (!library) {
        // Cancelled before the window, its lock and its remembered place exist.
        return 0;
    }
    return RunMainWindow(*library);
}

int RunApplication(int argc, char* argv[])
{
    // The command line is read before the display is opened, so that --help, --version and
    // a wrong folder work without one.
    StartOptions options;
    {
        QCoreApplication probe(argc, argv);
        SetApplicationNames();
        InstallRussianTranslation(probe);
        options = ReadCommandLine(ProgramArguments(argc, argv));
    }
    if (options.exitCode) {
        return *options.exitCode;
    }
    QApplication app(argc, argv);
    SetApplicationNames();
    InstallRussianTranslation(app);
    SetApplicationIcon();
    return RunWindow(options, StartedProgramFolder());
}

}  // namespace vmu
