#include "qt/qt_shell.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vmu {
namespace {

QUrl LocalFileUrl(const std::string& path)
{
#ifndef Q_OS_WIN
    // A POSIX file name is bytes, which need not be UTF-8: decoded as text, the bytes that
    // are not would become U+FFFD and name another file. Percent-encoded, every byte reaches
    // the opener as it is.
    if (!path.empty() && path.front() == '/') {
        return QUrl::fromEncoded(
            "file://" + QByteArray::fromStdString(path).toPercentEncoding(QByteArrayLiteral("/")),
            QUrl::StrictMode);
    }
#endif
    return QUrl::fromLocalFile(QString::fromStdString(path));
}

}  // namespace

bool QtShell::openDocument(const std::string& path)
{
    return QDesktopServices::openUrl(LocalFileUrl(path));
}

bool QtShell::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingFolder, WindowStyle style)
{
    QStringList list;
    for (const std::string& argument : arguments) {
        list.append(QString::fromStdString(argument));
    }
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    process.setArguments(list);
    process.setWorkingDirectory(QString::fromStdString(workingFolder));
#ifdef Q_OS_WIN
    if (style == WindowStyle::Minimized) {
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
            args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            args->startupInfo->wShowWindow = SW_SHOWMINIMIZED;
        });
    }
#else
    // Desktops other than Windows leave the first window state to the program itself.
    (void)style;
#endif
    return process.startDetached();
}

}  // namespace vmu
