#include "qt/qt_shell.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>

#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "platform/shell_texts.h"

namespace vmu {
namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
constexpr const char* kOpener = "xdg-open";
#endif

/// How long an opener's failure is still taken for a failure to open. Without a desktop of
/// its own xdg-open runs the viewer in its foreground, and when it ends later its status is
/// the viewer's.
constexpr qint64 kLateReportWindowMs = 20'000;
/// The most of the opener's error output that is read for its last line.
constexpr qint64 kErrorTail = 4096;
constexpr int kStartWaitMs = 5'000;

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

/// The last line of the file that holds text, trimmed; empty when there is none.
std::string LastLine(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    if (file.size() > kErrorTail) {
        file.seek(file.size() - kErrorTail);
    }
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = QString::fromLocal8Bit(line->trimmed());
        if (!text.isEmpty()) {
            return text.toStdString();
        }
    }
    return {};
}

}  // namespace

QtShell::QtShell() : m_openers(std::make_unique<QObject>()) {}

QtShell::~QtShell()
{
    // A process that is deleted while it runs is killed and reports its end first: that is
    // no failure to open and is not told.
    for (QProcess* process : m_openers->findChildren<QProcess*>()) {
        QObject::disconnect(process, nullptr, nullptr, nullptr);
    }
}

ShellResult QtShell::openDocument(const std::string& path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QString::fromLatin1(kOpener));
    if (!opener.isEmpty()) {
        return runOpener(opener.toStdString(), path);
    }
#endif
    return QDesktopServices::openUrl(LocalFileUrl(path))
               ? ShellResult::Done()
               : ShellResult::Failed(shell_texts::kDesktopRefused);
}

ShellResult QtShell::runOpener(const std::string& opener, const std::string& path)
{
    auto* process = new QProcess(m_openers.get());
    // The error output goes to a file rather than a pipe: the programs the opener starts
    // inherit it, and a pipe whose reader has gone would end them at their next message.
    auto* errors = new QTemporaryFile(process);
    if (!errors->open()) {
        delete process;
        return QDesktopServices::openUrl(LocalFileUrl(path))
                   ? ShellResult::Done()
                   : ShellResult::Failed(shell_texts::kDesktopRefused);
    }
    process->setProgram(QString::fromStdString(opener));
    // The URL is ASCII, percent-encoded: it carries any bytes of the name.
    process->setArguments({QString::fromLatin1(LocalFileUrl(path).toEncoded())});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(errors->fileName());
#ifdef Q_OS_UNIX
    // A session of its own, as the programs the system shell starts have: a hang-up or an
    // interrupt of the terminal vmu was started from does not reach the opener or the viewer
    // it starts.
    process->setChildProcessModifier([] { ::setsid(); });
#endif

    QElapsedTimer running;
    running.start();
    QObject::connect(
        process, &QProcess::finished, process,
        [this, process, errors, path, opener, running](int exitCode, QProcess::ExitStatus status) {
            process->deleteLater();
            if (running.elapsed() > kLateReportWindowMs || !m_lateFailure) {
                return;
            }
            if (status == QProcess::CrashExit) {
                m_lateFailure(path, shell_texts::kOpenerCrashed);
            } else if (exitCode != 0) {
                std::string reason = LastLine(errors->fileName());
                if (reason.empty()) {
                    reason = shell_texts::OpenerExitCode(
                        QFileInfo(QString::fromStdString(opener)).fileName().toStdString(),
                        exitCode);
                }
                m_lateFailure(path, reason);
            }
        });
    process->start();
    if (!process->waitForStarted(kStartWaitMs)) {
        const std::string reason = process->errorString().toStdString();
        QObject::disconnect(process, nullptr, nullptr, nullptr);
        delete process;
        return ShellResult::Failed(reason);
    }
    return ShellResult::Done();
}

ShellResult QtShell::startProgram(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::string& workingFolder, WindowStyle style)
{
    return m_system.startProgram(program, arguments, workingFolder, style);
}

}  // namespace vmu
