#include "qt/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

#include "qt/desktop_services.h"
#include "qt/qt_main_window.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

void printLine(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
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
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

StartOptions ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Менеджер модулей Velmora\nКоманды без окна: vmu list --help"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("Корневая папка Velmora (по умолчанию папка программы)."),
                                  QStringLiteral("DIR"));
    parser.addOption(root);

    StartOptions options;
    if (!parser.parse(arguments)) {
        printLine(stderr, QStringLiteral("vmu: ") + parser.errorText());
        options.exitCode = 2;
        return options;
    }
    if (parser.isSet(help)) {
        std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
        options.exitCode = 0;
        return options;
    }
    if (parser.isSet(version)) {
        printLine(stdout, QStringLiteral("vmu " VMU_VERSION));
        options.exitCode = 0;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printLine(stderr, QStringLiteral("vmu: лишний аргумент: ") + parser.positionalArguments().first());
        options.exitCode = 2;
        return options;
    }
    const QString folder = parser.isSet(root) ? parser.value(root) : QCoreApplication::applicationDirPath();
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        printLine(stderr, QStringLiteral("vmu: нет такой папки: ") + folder);
        options.exitCode = 2;
        return options;
    }
    // The root as the system gives a folder: absolute, no separator at its end.
    options.root = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())).toStdString();
    return options;
}

int RunMainWindow(const std::string& root)
{
    DesktopServices desktop;

    // Qt's text widgets hold texts of any length.
    frmMain core(desktop.services(), root, /*largeTextOk*/ true);
    core.onLoad();

    QtMainWindow window(core);
    desktop.attachTo(window);
    window.placeAsCreated();
    window.show();
    return QApplication::exec();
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
        options = ReadCommandLine(QCoreApplication::arguments());
    }
    if (options.exitCode) {
        return *options.exitCode;
    }
    QApplication app(argc, argv);
    SetApplicationNames();
    InstallRussianTranslation(app);
    return RunMainWindow(options.root);
}

}  // namespace vmu
