#include "platform/output_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>
#endif

namespace vmu {

#ifdef _WIN32

OutputTarget ExamineOutput(const std::string& path)
{
    return {OutputTarget::Kind::File, path};
}

bool WriteIntoStream(const std::string&, const std::string&)
{
    return false;
}

#else

namespace {

/// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

/// The target of a symbolic link as it is written in the link; empty when it cannot be read.
std::string LinkTarget(const std::string& link)
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

/// Where a link leads: a relative target counts from the link's own folder.
std::string FollowLink(const std::string& link, const std::string& target)
{
    if (target.front() == '/') {
        return target;
    }
    const std::size_t slash = link.find_last_of('/');
    return slash == std::string::npos ? target : link.substr(0, slash + 1) + target;
}

/// Blocks SIGPIPE in this thread while it lives, so that a reader going away fails the write
/// with EPIPE instead of ending the program; a SIGPIPE raised meanwhile is taken away.
class PipeSignalBlocked {
public:
    PipeSignalBlocked()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_before);
    }
    ~PipeSignalBlocked()
    {
        sigset_t pending;
        sigemptyset(&pending);
        if (!m_wasPending && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            sigtimedwait(&m_pipe, nullptr, &now);
        }
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    PipeSignalBlocked(const PipeSignalBlocked&) = delete;
    PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_before;
    bool m_wasPending = false;
};

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool IsStream(mode_t mode)
{
    return S_ISCHR(mode) || S_ISFIFO(mode);
}

}  // namespace

OutputTarget ExamineOutput(const std::string& path)
{
    std::string current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            // Nothing there yet, also at the end of a dangling link: a new file. Any other
            // failure is the replacement's to report.
            return {OutputTarget::Kind::File, current};
        }
        if (S_ISLNK(status.st_mode)) {
            const std::string target = LinkTarget(current);
            if (target.empty()) {
                return {OutputTarget::Kind::Refused, current};
            }
            current = FollowLink(current, target);
            continue;
        }
        if (S_ISREG(status.st_mode)) {
            return {OutputTarget::Kind::File, current};
        }
        return {IsStream(status.st_mode) ? OutputTarget::Kind::Stream : OutputTarget::Kind::Refused,
                current};
    }
    // A loop of links.
    return {OutputTarget::Kind::Refused, current};
}

bool WriteIntoStream(const std::string& path, const std::string& bytes)
{
    // Opened for writing as it is: no O_CREAT, no O_TRUNC. Without O_NONBLOCK, opening a FIFO
    // would wait for a reader, for ever if none comes; with it, the open fails at once (ENXIO).
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The path may have been replaced since it was examined: only a stream is written so.
    struct stat status {};
    bool written = ::fstat(fd, &status) == 0 && IsStream(status.st_mode);
    if (written) {
        // The reader is there: from now on a write waits for it to take the bytes.
        const int flags = ::fcntl(fd, F_GETFL);
        written = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }
    if (written) {
        const PipeSignalBlocked blocked;
        written = WriteAll(fd, bytes);
    }
    return ::close(fd) == 0 && written;
}

#endif

}  // namespace vmu
