#include "platform/system_shell.h"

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

std::wstring Wide(const std::string& utf8)
{
    if (utf8.empty()) {
        return {};
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            size);
    }
    return wide;
}

}  // namespace

bool SystemShell::openDocument(const std::string& path)
{
    const std::wstring target = Wide(path);
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

bool SystemShell::startProgram(const std::string& program,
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
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

#else

namespace {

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

[[noreturn]] void ReportAndExit(int pipeEnd, int error)
{
    // Nothing more can be done when the report itself cannot be written.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnd, &error, sizeof error);
    ::_exit(127);
}

}  // namespace

bool SystemShell::openDocument(const std::string& path)
{
#ifdef __APPLE__
    return startProgram("open", {path}, {}, WindowStyle::Normal);
#else
    return startProgram("xdg-open", {path}, {}, WindowStyle::Normal);
#endif
}

bool SystemShell::startProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::string& workingFolder, WindowStyle)
{
    const std::string executable = ResolveProgram(program);
    if (executable.empty()) {
        return false;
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
        return false;
    }
    const pid_t middle = ::fork();
    if (middle < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (middle == 0) {
        // The middle child only forks the program and ends, so the program is adopted by
        // init and reaped there; we wait for nobody and leave no zombie.
        const pid_t host = ::fork();
        if (host < 0) {
            ReportAndExit(report[1], errno);
        }
        if (host > 0) {
            ::_exit(0);
        }
        ::setsid();
        ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
        ::sigaction(SIGPIPE, &byDefault, nullptr);
        ::sigaction(SIGCHLD, &byDefault, nullptr);
        if (folder != nullptr && ::chdir(folder) != 0) {
            ReportAndExit(report[1], errno);
        }
        ::execv(path, argv.data());
        ReportAndExit(report[1], errno);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    return got == 0;
}

#endif

}  // namespace vmu
