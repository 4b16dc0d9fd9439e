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

#include "cli/batch_services.h"
#include "cli/run_command.h"
#include "platform/real_file_system.h"
#include "platform/system_user_info.h"

namespace vmu::app {
namespace {

/// The options that take a value, which is not a positional argument.
constexpr const char* kValueOptions[] = {"--root", "--to", "--in", "--form", "--output"};

constexpr const char* kCommandsHelp =
    "Commands:\n"
    "  list [CONTOUR]                     the installed and reserve items of a contour\n"
    "  info CONTOUR NAME                  the info line of an item\n"
    "  move CONTOUR NAME [--to installed|reserve]\n"
    "                                     moves an item as F6 does\n"
    "  search QUERY [--in CONTOUR]        finds modules by title as F11 does (every book\n"
    "                                     contour without --in)\n"
    "  report [CONTOUR|all] --form book|archive [--output FILE]\n"
    "                                     writes the contents page as F2 does\n"
    "  categories                         the names in categories.lst\n"
    "  set-categories CONTOUR NAME \"|a|b|\" sets a book's categories as F8 does\n"
    "  set-language NAME TEXT             sets a Bible's language as F8 does\n"
    "\n"
    "A contour is named by its text in the contour list (\"Библии\", a category's name) or by\n"
    "its index from 0 (0 the dictionaries). Exit status: 0 done, 1 no such contour or item,\n"
    "or the operation was refused, 2 usage error. Put -- before an argument that begins\n"
    "with -.\n";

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
    QCoreApplication::setApplicationName(QStringLiteral("vmu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VMU_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The module manager of Velmora, from the command line."));
    const QCommandLineOption root(QStringLiteral("root"),
                                  QStringLiteral("The Velmora folder (default: the program's folder)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("JSON output (list, info, search, categories)."));
    const QCommandLineOption to(QStringLiteral("to"), QStringLiteral("move: refuse a move the other way."),
                                QStringLiteral("installed|reserve"));
    const QCommandLineOption in(QStringLiteral("in"), QStringLiteral("search: the contour to search."),
                                QStringLiteral("CONTOUR"));
    const QCommandLineOption form(QStringLiteral("form"),
                                  QStringLiteral("report: links to every book, or to zip archives."),
                                  QStringLiteral("book|archive"));
    const QCommandLineOption output(QStringLiteral("output"),
                                    QStringLiteral("report: write the page to FILE instead of the root folder."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("This help."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("The version."));
    parser.addOptions({root, json, to, in, form, output, help, version});
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command (see below)."),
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
    const QString rootFolder = parser.isSet(root) ? parser.value(root) : QCoreApplication::applicationDirPath();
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
        request.output = file.isEmpty() ? std::string{} : Utf8(QDir::cleanPath(QDir::current().absoluteFilePath(file)));
    }

    RealFileSystem fs;
    SystemUserInfo user;
    cli::EmptySettingsStore settings;
    std::ios::sync_with_stdio(false);
    return cli::RunCommand(request, std::cout, std::cerr, cli::CommandEnvironment{fs, user, settings});
}

}  // namespace vmu::app
