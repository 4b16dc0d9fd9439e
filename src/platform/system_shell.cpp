#include "platform/system_shell.h"

#include "platform/shell_texts.h"
#include "platform/windows_text.h"

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#endif

namespace vmu {

std::string QuoteWindowsArgument(const std::string& argument)
{
    // Inside quotes, backslashes are taken literally except in front of a quote, where each
    // pair stands for one backslash; so a run of them before a quote (or before the closing
    // quote) is doubled.
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}

std::string WindowsCommandLine(const std::string& program,
                               const std::vector<std::string>& arguments)
{
    // The program name is read up to the next quote without any escapes, and a path holds no
    // quote, so it is only enclosed.
    std::string line = "\"" + program + "\"";
    for (const std::string& argument : arguments) {
        line += ' ';
        line += QuoteWindowsArgument(argument);
    }
    return line;
}

#ifdef _WIN32

namespace {

/// The system's own text of an error, in the language of the system, without its line end.
std::string SystemErrorText(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? Narrow(std::wstring_view(buffer, length)) : std::string();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    return text;
}

ShellResult StartFailure(DWORD error, const std::string& workingFolder)
{
    namespace texts = shell_texts;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ShellResult::Failed(texts::kNoSuchFile, ShellResult::Failure::ProgramNotFound);
    case ERROR_ACCESS_DENIED: return ShellResult::Failed(texts::kNotAllowedToRun);
    case ERROR_BAD_EXE_FORMAT:
    case ERROR_EXE_MACHINE_TYPE_MISMATCH: return ShellResult::Failed(texts::kNotAProgram);
    case ERROR_DIRECTORY:
        return ShellResult::Failed(texts::NoWorkingFolder(workingFolder, SystemErrorText(error)));
    default:
        return ShellResult::Failed(
            texts::SystemError(static_cast<int>(error), SystemErrorText(error)));
    }
}

}  // namespace

ShellResult SystemShell::openDocument(const std::string& path)
{
    namespace texts = shell_texts;
    const std::wstring target = Wide(path);
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    const INT_PTR code = reinterpret_cast<INT_PTR>(result);
    if (code > 32) {
        return ShellResult::Done();
    }
    switch (code) {
    case SE_ERR_FNF:
    case SE_ERR_PNF: return ShellResult::Failed(texts::kNoSuchFile);
    case SE_ERR_ACCESSDENIED: return ShellResult::Failed(texts::kAccessDenied);
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE: return ShellResult::Failed(texts::kNoAssociation);
    case SE_ERR_OOM:
    case 0: return ShellResult::Failed(texts::kOutOfMemory);
    default: return ShellResult::Failed(texts::SystemError(static_cast<int>(code), {}));
    }
}

ShellResult SystemShell::startProgram(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& workingFolder, WindowStyle style)
{
    const std::wstring application = Wide(program);
    std::wstring commandLine = Wide(WindowsCommandLine(program, arguments));
    const std::wstring folder = Wide(workingFolder);
    // A bare name is left to the system's search; a path is taken as it is, and nothing else
    // of the command line is ever read as the program.
    const bool bareName = program.find_first_of("\\/") == std::string::npos;

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow =
        static_cast<WORD>(style == WindowStyle::Minimized ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(bareName ? nullptr : application.c_str(), commandLine.data(), nullptr,
                        nullptr, FALSE, 0, nullptr, folder.empty() ? nullptr : folder.c_str(),
                        &startup, &process)) {
        return StartFailure(GetLastError(), workingFolder);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ShellResult::Done();
}

#else

namespace {

/// What the child was doing when it failed, reported with errno.
enum class ChildStage : int { Fork = 1, EnterFolder = 2, Exec = 3 };

struct ChildReport {
    int stage = 0;
    int error = 0;
};

bool IsExecutableFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

/// The program's path: as given when it holds a separator, else the first match along PATH.
std::string ResolveProgram(const std::string& program)
{
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* search = std::getenv("PATH");
    const std::string folders =
        search != nullptr && *search != '\0' ? search : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = folders.find(':', start);
        const std::string folder =
            folders.substr(start, end == std::string::npos ? end : end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (IsExecutableFile(candidate)) {
            return candidate;
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + 1;
    }
}

/// An errno of a start as the user reads it.
std::string ErrnoReason(int error)
{
    namespace texts = shell_texts;
    switch (error) {
    case ENOENT: return texts::kNoSuchFile;
    case EACCES:
    case EPERM: return texts::kNotAllowedToRun;
    case ENOEXEC: return texts::kNotAProgram;
    case EISDIR: return texts::kIsAFolder;
    case ETXTBSY: return texts::kFileBusy;
    case ENOMEM: return texts::kOutOfMemory;
    default: return texts::SystemError(error, std::strerror(error));
    }
}

ShellResult ReportedFailure(const ChildReport& report, const std::string& workingFolder)
{
    if (static_cast<ChildStage>(report.stage) == ChildStage::EnterFolder) {
        return ShellResult::Failed(
            report.error == ENOENT
                ? shell_texts::WorkingFolderMissing(workingFolder)
                : shell_texts::NoWorkingFolder(workingFolder, ErrnoReason(report.error)));
    }
    return ShellResult::Failed(ErrnoReason(report.error),
                               report.error == ENOENT ? ShellResult::Failure::ProgramNotFound
                                                      : ShellResult::Failure::Other);
}

bool OpenReportPipe(int ends[2])
{
#ifdef __linux__
    return ::pipe2(ends, O_CLOEXEC) == 0;
#else
    if (::pipe(ends) != 0) {
        return false;
    }
    ::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    return true;
#endif
}

[[noreturn]] void ReportAndExit(int pipeEnd, ChildStage stage, int error)
{
    // One write of a few bytes to a pipe is never split. Nothing more can be done when the
    // report itself cannot be written.
    const ChildReport report{static_cast<int>(stage), error};
    [[maybe_unused]] const ssize_t written = ::write(pipeEnd, &report, sizeof report);
    ::_exit(127);
}

}  // namespace

ShellResult SystemShell::openDocument(const std::string& path)
{
#ifdef __APPLE__
    return startProgram("open", {path}, {}, WindowStyle::Normal);
#else
    return startProgram("xdg-open", {path}, {}, WindowStyle::Normal);
#endif
}

ShellResult SystemShell::startProgram(const std::string& program,
                                      const std::vector<std::string>& arguments,
                                      const std::string& workingFolder, WindowStyle)
{
    const std::string executable = ResolveProgram(program);
    if (executable.empty()) {
        return ShellResult::Failed(shell_texts::ProgramNotOnPath(program),
                                   ShellResult::Failure::ProgramNotFound);
    }
    // A folder would fail at exec as a file without the right to run it; it is named as what
    // it is.
    struct stat info {};
    if (::stat(executable.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return ShellResult::Failed(shell_texts::kIsAFolder);
    }
    // Everything the child needs is made ready here: between fork and exec only
    // async-signal-safe calls are allowed, since the parent may run other threads.
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program);
    texts.insert(texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    const char* const path = executable.c_str();
    const char* const folder = workingFolder.empty() ? nullptr : workingFolder.c_str();
    sigset_t noSignals;
    sigemptyset(&noSignals);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;

    // The child reports a failure to start through this pipe; it closes at a successful exec.
    int report[2];
    if (!OpenReportPipe(report)) {
        return ShellResult::Failed(ErrnoReason(errno));
    }
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return ShellResult::Failed(ErrnoReason(error));
    }
    if (middle == 0) {
        // The middle child only forks the program and ends, so the program is adopted by
        // init and reaped there; we wait for nobody and leave no zombie.
        const pid_t host = ::fork();
        if (host < 0) {
            ReportAndExit(report[1], ChildStage::Fork, errno);
        }
        if (host > 0) {
            ::_exit(0);
        }
        ::setsid();
        ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
        ::sigaction(SIGPIPE, &byDefault, nullptr);
        ::sigaction(SIGCHLD, &byDefault, nullptr);
        if (folder != nullptr && ::chdir(folder) != 0) {
            ReportAndExit(report[1], ChildStage::EnterFolder, errno);
        }
        ::execv(path, argv.data());
        ReportAndExit(report[1], ChildStage::Exec, errno);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    ChildReport child;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &child, sizeof child);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == 0) {
        return ShellResult::Done();
    }
    if (got != static_cast<ssize_t>(sizeof child)) {
        return ShellResult::Failed(ErrnoReason(got < 0 ? errno : EIO));
    }
    return ReportedFailure(child, workingFolder);
}

#endif

}  // namespace vmu
