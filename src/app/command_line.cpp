#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstring>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

#include "cli/run_command.h"
#include "platform/real_file_system.h"
#include "platform/system_user_info.h"
#include "qt/application.h"
#include "qt/qt_settings_store.h"

namespace vmu::app {
namespace {

/// The options that take a value, which is not a positional argument.
constexpr const char* kValueOptions[] = {"--root", "--to", "--in", "--form", "--output"};

constexpr const char* kCommandsHelp =
    "Команды:\n"
    "  list [CONTOUR]                  установленные и резервные модули контура\n"
    "  info CONTOUR NAME               строка сведений о модуле или словаре\n"
    "  move CONTOUR NAME [--to installed|reserve]\n"
    "                                  перенос, как по F6\n"
    "  search QUERY [--in CONTOUR]     поиск в заголовках, как по F11 (без --in по всем\n"
    "                                  контурам книг)\n"
    "  report [CONTOUR|all] --form book|archive [--output FILE]\n"
    "                                  оглавление, как по F2 (без контура - всех контуров)\n"
    "  categories                      список категорий из categories.lst\n"
    "  set-categories CONTOUR NAME \"|a|b|\"\n"
    "                                  категории книги, как по F8\n"
    "  set-language NAME TEXT          язык Библии, как по F8\n"
    "\n"
    "Контур называют его текстом в списке контуров (\"Библии\", имя категории) или номером\n"
    "от 0 (0 - словари). Код выхода: 0 - выполнено; 1 - нет такого контура или модуля,\n"
    "либо действие отклонено; 2 - ошибка вызова. Аргумент, начинающийся с -, ставят после --.\n";

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

bool NamesCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0) {
            return i + 1 < argc && cli::IsCommandName(argv[i + 1]);
        }
        if (argument[0] != '-' || argument[1] == '\0') {
            return cli::IsCommandName(argument);
        }
        for (const char* option : kValueOptions) {
            if (std::strcmp(argument, option) == 0) {
                ++i;
                break;
            }
        }
    }
    return false;
}

int RunCommandLine(int argc, char** argv)
{
#ifdef _WIN32
    SetConsoleOutputCP(CP_UTF8);
#endif
    QCoreApplication application(argc, argv);
    SetApplicationNames();
    // Qt's own words of the help and of its parse errors, in Russian like the rest.
    InstallRussianTranslation(application);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Менеджер модулей Velmora: команды без окна."));
    const QCommandLineOption root(
        QStringLiteral("root"),
        QStringLiteral("Корневая папка Velmora (по умолчанию папка программы)."),
        QStringLiteral("DIR"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("Вывод в JSON (list, info, search, categories)."));
    const QCommandLineOption to(
        QStringLiteral("to"),
        QStringLiteral("move: куда переносить; перенос в другую сторону отклоняется."),
        QStringLiteral("installed|reserve"));
    const QCommandLineOption in(QStringLiteral("in"),
                                QStringLiteral("search: контур, в котором искать."),
                                QStringLiteral("CONTOUR"));
    const QCommandLineOption form(QStringLiteral("form"),
                                  QStringLiteral("report: ссылки на все книги или на zip-архивы."),
                                  QStringLiteral("book|archive"));
    const QCommandLineOption output(
        QStringLiteral("output"),
        QStringLiteral("report: записать оглавление в FILE, а не в корневую папку."),
        QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Эта справка."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Версия программы."));
    parser.addOptions({root, json, to, in, form, output, help, version});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("Команда (см. ниже)."),
                                 QStringLiteral("COMMAND [ARGUMENT...]"));

    if (!parser.parse(QCoreApplication::arguments())) {
        std::cerr << "vmu: " << Utf8(parser.errorText()) << '\n';
        return cli::exit_status::UsageError;
    }
    if (parser.isSet(help)) {
        std::cout << Utf8(parser.helpText()) << '\n' << kCommandsHelp;
        return cli::exit_status::Success;
    }
    if (parser.isSet(version)) {
        std::cout << "vmu " << VMU_VERSION << '\n';
        return cli::exit_status::Success;
    }

    const QStringList positional = parser.positionalArguments();
    cli::CommandRequest request;
    request.command = positional.isEmpty() ? std::string{} : Utf8(positional.front());
    for (qsizetype i = 1; i < positional.size(); ++i) {
        request.arguments.push_back(Utf8(positional[i]));
    }
    // The root is the program's folder unless one is given, as for the window.
    const QString rootFolder =
        parser.isSet(root) ? parser.value(root) : QCoreApplication::applicationDirPath();
    request.root = Utf8(QDir::cleanPath(QDir(rootFolder).absolutePath()));
    request.json = parser.isSet(json);
    if (parser.isSet(to)) {
        request.to = Utf8(parser.value(to));
    }
    if (parser.isSet(in)) {
        request.in = Utf8(parser.value(in));
    }
    if (parser.isSet(form)) {
        request.form = Utf8(parser.value(form));
    }
    if (parser.isSet(output)) {
        const QString file = parser.value(output);
        request.output = file.isEmpty()
                             ? std::string{}
                             : Utf8(QDir::cleanPath(QDir::current().absoluteFilePath(file)));
    }

    RealFileSystem fs;
    SystemUserInfo user;
    // The real settings, which the command's window only reads.
    QtSettingsStore settings;
    std::ios::sync_with_stdio(false);
    return cli::RunCommand(request, std::cout, std::cerr,
                           cli::CommandEnvironment{fs, user, settings});
}

}  // namespace vmu::app
