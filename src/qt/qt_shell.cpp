#include "qt/qt_shell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vmu {

bool QtShell::openDocument(const std::string& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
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
