/*
 * Runs the built program as a child process and turns its wait status, its outputs and the
 * measured times into a ProcessEnd. A run goes through Start, a kill if one is planned, Reap and
 * Finish, in that order: Finish needs the status from Reap and closes the output files that Start
 * opened. The moment of a kill comes from a fixed delay or from counting inotify events in the
 * tree, while a pair of children is held at a pipe and let go together. Around this, the code
 * writes the sample library, reads trees into maps that can be compared, and draws repeatable
 * random numbers.
 */
#include "crash/crash_tools.h"

#if defined(VMU_EXECUTABLE) && !defined(_WIN32)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/inotify.h>
#endif

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "library/code_page_1251.h"
#include "support/headless_environment.h"

namespace fs = std::filesystem;

namespace vmu::test::crash {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same step as Random::next, applied to a given number. Each operation can be undone (adding,
// xor with a shift, multiplying by an odd number), so different inputs always give different
// outputs; the arithmetic wraps at 64 bits by definition.
std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Binary mode keeps the CR LF of the callers as they are. Parent folders are made when missing, so
// the files of a tree can be written in any order.
void WriteBytes(const std::string& root, const std::string& relative, const std::string& bytes)
{
    const fs::path path = fs::path(root) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The literals here are UTF-8 and the library is not: "Бытие" is 10 bytes in the source and 5 in
// the file.
void WriteText(const std::string& root, const std::string& relative, const std::string& utf8)
{
    WriteBytes(root, relative, CodePage1251::encode(utf8));
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// extraLines goes in before BookQty and must end with its own CR LF, or the BookQty line would run
// on from it. Book 1 gets the page name 01_book.htm, the one page WriteLibrary puts beside the WEB
// descriptor.
std::string Descriptor(const std::string& title, const std::string& shortName, bool bible,
                       int books, const std::string& extraLines)
{
    std::string text = "BibleName = " + title + "\r\nBibleShortName = " + shortName + "\r\n";
    text += bible ? "Bible = Y\r\nOldTestament = Y\r\nNewTestament = Y\r\n"
                  : "Bible = N\r\nOldTestament = N\r\nNewTestament = N\r\n";
    text += "Apocrypha = N\r\n" + extraLines;
    text += "BookQty = " + std::to_string(books) + "\r\n";
    for (int i = 1; i <= books; ++i) {
        char page[16];
        std::snprintf(page, sizeof page, "%02d", i);
        text += std::string("PathName = ") + page + "_book.htm\r\nFullName = Книга " +
                std::to_string(i) + "\r\nShortName = Кн." + std::to_string(i) + "\r\n";
    }
    return text;
}

// Two lines follow the title for each article, the word and a number: with three articles the
// numbers are 0, 40 and 80.
std::string DictionaryIndex(const std::string& title, int articles)
{
    std::string text = title + "\r\n";
    for (int i = 0; i < articles; ++i) {
        text += "слово" + std::to_string(i) + "\r\n" + std::to_string(i * 40) + "\r\n";
    }
    return text;
}

// The array form execve takes, ended by a null pointer. The pointers lead into the strings' own
// buffers, so the vector must outlive them and must not be changed while they are in use.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

/// An unnamed file for a child's output, read back once it has ended.
int OutputFile()
{
    // mkostemp writes the final name over the XXXXXX, hence the writable string. A file is used
    // and not a pipe because the parent reads only after the child has ended, and a child with
    // much output would block on a full pipe.
    std::string name = (fs::temp_directory_path() / "vmu-crash-out-XXXXXX").string();
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        // The file lives on until its last descriptor is closed, so nothing stays in the temporary
        // folder even if the test itself dies.
        unlink(name.c_str());
    }
    return fd;
}

// Takes over the descriptor and closes it, so it can be called once for each file. A negative one,
// from a failed OutputFile, gives empty text.
std::string ReadOutput(int fd)
{
    std::string text;
    if (fd < 0) {
        return text;
    }
    // The child's descriptors share one file offset with this one, and its writes have left that
    // offset at the end.
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

/// A started vmu: its pid and the files its two outputs go to.
struct Started {
    // Below zero when the fork failed. Callers test this before reaping, because waitpid with -1
    // would wait for any child of the test.
    pid_t pid = -1;
    int out = -1;
    int err = -1;
    Clock::time_point start;
};

/// Forks and executes vmu. With a gate (the read end of a pipe whose write end is gateWrite),
/// the child waits until every write end is closed, then waits delay seconds more, then
/// executes: children given the same gate start at the same moment.
Started Start(const std::string& root, const std::vector<std::string>& arguments, int gateRead = -1,
              int gateWrite = -1, double delay = 0)
{
    // All that allocates memory is built before the fork. Another thread may hold the allocator's
    // lock at that moment, and in the child nobody would ever release it.
    std::vector<std::string> args{VMU_EXECUTABLE, "--root", root};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = HeadlessEnvironment();
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    // Splits the seconds into whole ones and nanoseconds, which must stay below 1e9: 1.25 becomes
    // 1 and 250000000, 0.0005 becomes 0 and 500000.
    const timespec pause{
        static_cast<time_t>(delay),
        static_cast<long>((delay - static_cast<double>(static_cast<time_t>(delay))) * 1e9)};

    Started started;
    started.out = OutputFile();
    started.err = OutputFile();
    // Taken before the fork, so the times measured from it include the fork, the exec and, with a
    // gate, the wait at the gate.
    started.start = Clock::now();
    started.pid = fork();
    if (started.pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        if (gateRead >= 0) {
            // The child's inherited copy of the write end would keep the pipe open, and its own
            // read below would never end. Close-on-exec does not help here, as the exec comes
            // after the read.
            close(gateWrite);
            char c = 0;
            // Nobody writes to the pipe: the read returns 0 at end of file, when the parent and
            // both children have closed their write ends. An interrupted read is repeated,
            // otherwise a signal would let the child through early.
            while (read(gateRead, &c, 1) < 0 && errno == EINTR) {
            }
            if (delay > 0) {
                nanosleep(&pause, nullptr);
            }
        }
        // Input that ends at once, so the program can neither wait for the terminal nor take what
        // was meant for the test.
        const int input = open("/dev/null", O_RDONLY);
        dup2(input, 0);
        // The copies made by dup2 do not inherit close-on-exec, so outputs 1 and 2 survive the
        // exec while the original descriptors go.
        dup2(started.out, 1);
        dup2(started.err, 2);
        execve(argv[0], argv.data(), envp.data());
        // Reached when execve fails. _exit leaves out the exit handlers and unwritten stream
        // buffers inherited from the test, which would otherwise run or be printed twice; the
        // parent sees status 127.
        _exit(127);
    }
    if (started.pid < 0) {
        ADD_FAILURE() << "cannot fork: " << std::strerror(errno);
    }
    return started;
}

// Call it once, after the reaping, since it uses up both output files. killed needs the wait
// status to agree with killedByUs: a process that exited just before our SIGKILL keeps its exit
// status and is not marked, and a SIGKILL from elsewhere shows as signal 9 with killed false.
ProcessEnd Finish(Started& started, int status, bool killedByUs)
{
    ProcessEnd end;
    end.seconds = SecondsSince(started.start);
    if (WIFEXITED(status)) {
        end.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
        end.killed = killedByUs && end.signal == SIGKILL;
    }
    end.out = ReadOutput(started.out);
    end.err = ReadOutput(started.err);
    return end;
}

// Blocks until the child ends. A signal to the test interrupts waitpid, so the wait is repeated.
int Reap(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

/// Ends the process now; the caller reaps it. A process that has already exited is a zombie
/// until reaped, so its pid cannot have gone to another one.
void Kill(pid_t pid)
{
    kill(pid, SIGKILL);
}

// Burns processor time on purpose: a sleep may wake later than asked, which would blur delays of a
// few microseconds. Zero returns at once.
void SpinFor(double seconds)
{
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(seconds));
    while (Clock::now() < until) {
    }
}

/// The changes made in a tree while a process runs: files created, written, closed after
/// writing, renamed and deleted, in every folder that was there at the start.
class ChangeWatch {
public:
    explicit ChangeWatch(const std::string& root)
    {
#ifdef __linux__
        // Non-blocking, because wait() reads until the queue is empty and would otherwise hang on
        // its last read.
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0) {
            return;
        }
        // These are events, not files: creating a file, writing to it once and closing it counts
        // three, and a rename between watched folders counts two. The kernel merges equal events
        // that follow each other unread, so two quick writes may count as one.
        const std::uint32_t mask =
            IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE;
        inotify_add_watch(m_fd, root.c_str(), mask);
        std::error_code error;
        // An inotify watch covers one folder and not those below it, so each gets its own. A
        // folder made later counts as a creation in its parent, but what happens inside it is not
        // seen.
        for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
            if (entry.is_directory()) {
                inotify_add_watch(m_fd, entry.path().c_str(), mask);
            }
        }
#else
        (void)root;
#endif
    }
    ~ChangeWatch()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    // A copy would close the same descriptor a second time.
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    bool works() const
    {
        return m_fd >= 0;
    }

    /// Waits up to timeout milliseconds for changes; the number of those that came.
    int wait(int timeoutMs)
    {
#ifdef __linux__
        // A timeout and an interrupted poll both count as no changes; the caller comes round
        // again.
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) {
            return 0;
        }
        alignas(inotify_event) char buffer[65536];
        int count = 0;
        ssize_t got = 0;
        // Empties the queue, as one read may not hold everything; the last read fails because
        // nothing is left, and that ends the loop.
        while ((got = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // This event says that the queue was full and events were dropped; it is not a
                // change itself.
                if ((event->mask & IN_Q_OVERFLOW) == 0) {
                    ++count;
                }
                // Events differ in length, as each is followed by len bytes of padded name: with
                // len 16 the next one starts 32 bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
#else
        (void)timeoutMs;
        return 0;
#endif
    }

private:
    int m_fd = -1;
};

}  // namespace

// The whole text must be a decimal number: "12x" gives the fallback, not 12, because the parse
// stops at the x.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return *end == '\0' ? value : fallback;
}

// A variable that is set but is not a number gives 1, so setting it always fixes the seed. A drawn
// seed has at most nine digits, short enough to copy from the output.
std::uint64_t SuiteSeed()
{
    if (std::getenv("VMU_CRASH_SEED") != nullptr) {
        return EnvNumber("VMU_CRASH_SEED", 1);
    }
    std::random_device random;
    return random() % 1000000000u;
}

// Mixing between the steps keeps group and index apart: a plain xor of the three would give group
// 1, case 2 the same generator as group 2, case 1.
Random Random::forCase(std::uint64_t seed, std::uint64_t group, std::uint64_t index)
{
    return Random(Mix(Mix(seed ^ Mix(group)) ^ index));
}

// The state moves on by an odd constant and so passes through all 2^64 values before it repeats;
// the mixing touches only the copy in z.
std::uint64_t Random::next()
{
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the upper 53 bits, as many as a double holds exactly. The greatest result is 1 - 2^-53, so
// rounding never gives 1.
double Random::unit()
{
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

// With n = 0 nothing is drawn, so the numbers that follow stay the same as without the call.
std::uint64_t Random::below(std::uint64_t n)
{
    return n == 0 ? 0 : next() % n;
}

// Folders are not recorded, so an empty one that appears or vanishes makes no difference between
// two states. A root that does not exist gives an empty state.
TreeState ReadTree(const std::string& root)
{
    TreeState state;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // Works on the text of the paths alone; forward slashes make the keys match the paths
        // written in the tests.
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        // A temporary file, or a file in a temporary folder (an archive being unpacked).
        const bool temporary = relative.find(kTemporaryMark) != std::string::npos;
        (temporary ? state.temporaries : state.files)[relative] = ReadBytes(entry.path());
    }
    return state;
}

// The target must not hold the same files yet: without an overwrite option, fs::copy throws on the
// first one that exists.
void CopyTree(const std::string& from, const std::string& to)
{
    fs::copy(from, to, fs::copy_options::recursive);
}

// A tree that is already gone is no error.
void RemoveTree(const std::string& root)
{
    std::error_code error;
    fs::remove_all(root, error);
}

// The place of a file carries the state: velmora.ini is installed and velmora is in reserve, and a
// dictionary index is in reserve when it lies in Dictionaries/Temp.
Library WriteLibrary(const std::string& root)
{
    WriteText(root, "categories.lst", "История\r\nПроповеди\r\n");
    WriteText(root, "WEB/velmora.ini",
              Descriptor("World English Bible", "WEB", true, 66, "// Language = English\r\n"));
    WriteText(root, "WEB/01_book.htm", "<html>Бытие</html>\r\n");
    WriteText(root, "Кул/velmora", Descriptor("Перевод Кулакова", "Кул", true, 27, {}));
    WriteText(root, "История/velmora.ini",
              Descriptor("История Церкви", "ИЦ", false, 12, "Categories = |История|\r\n"));
    WriteText(root, "Беседы/velmora",
              Descriptor("Беседы на Евангелие", "БЕ", false, 8, "Categories = |Проповеди|\r\n"));
    WriteText(root, "Commentaries/Толкования/velmora.ini",
              Descriptor("Толкования на Новый Завет", "ТНЗ", false, 27, {}));
    WriteText(root, "Dictionaries/names.idx", DictionaryIndex("Имена", 40));
    WriteText(root, "Dictionaries/names.htm", "<html>Имена</html>\r\n");
    WriteText(root, "Dictionaries/Temp/places.idx", DictionaryIndex("Места", 20));
    // Holds no file, so ReadTree does not show it, though CopyTree carries it over.
    fs::create_directories(fs::path(root) / "users" / "reader");
    return {{"WEB", "Кул", "История", "Беседы", "Commentaries/Толкования"},
            {"names.idx", "places.idx"}};
}

// The delay is kept in seconds and shown in the unit that suits the mode: 0.0025 reads as 2.50 ms
// after the start, or as 2500 us after a change.
std::string KillPlan::describe() const
{
    char text[96];
    switch (mode) {
    case Mode::Never: return "not killed";
    case Mode::AfterDelay:
        std::snprintf(text, sizeof text, "SIGKILL %.2f ms after the start", delay * 1e3);
        return text;
    case Mode::AfterChange:
        std::snprintf(text, sizeof text, "SIGKILL %.0f us after its change %d to the tree",
                      delay * 1e6, change);
        return text;
    }
    return {};
}

// The order of the tests matters. A killed process has a signal too, so killed comes first; an
// exit with killedAt set means that the SIGKILL was sent but came too late.
std::string ProcessEnd::describe() const
{
    char text[96];
    if (killed) {
        std::snprintf(text, sizeof text, "killed %.2f ms after the start", killedAt * 1e3);
    } else if (signal != 0) {
        std::snprintf(text, sizeof text, "ended by signal %d (%s) after %.2f ms", signal,
                      strsignal(signal), seconds * 1e3);
    } else if (killedAt > 0) {
        std::snprintf(text, sizeof text, "exited %d before the SIGKILL %.2f ms after the start",
                      status, killedAt * 1e3);
    } else {
        std::snprintf(text, sizeof text, "exited %d after %.2f ms", status, seconds * 1e3);
    }
    return text;
}

// Tried once by opening an inotify descriptor; the answer is kept for the rest of the run.
bool CanWatchChanges()
{
#ifdef __linux__
    static const bool works = [] {
        const int fd = inotify_init1(IN_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        close(fd);
        return true;
    }();
    return works;
#else
    return false;
#endif
}

ProcessEnd RunVmu(const std::string& root, const std::vector<std::string>& arguments,
                  const KillPlan& plan, bool watch)
{
    const bool watching = watch || plan.mode == KillPlan::Mode::AfterChange;
    std::optional<ChangeWatch> changes;
    if (watching) {
        // Set up before the start, or the child's first changes could be missed.
        changes.emplace(root);
    }
    Started started = Start(root, arguments);
    if (started.pid < 0) {
        return {};
    }

    if (plan.mode == KillPlan::Mode::AfterDelay) {
        // Counted from before the fork, so a very short delay can strike before the program has
        // even been executed. A moment already past kills at once.
        const auto at = started.start + std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double>(plan.delay));
        std::this_thread::sleep_until(at);
        Kill(started.pid);
        const double killedAt = SecondsSince(started.start);
        ProcessEnd end = Finish(started, Reap(started.pid), true);
        end.killedAt = killedAt;
        return end;
    }
    // Without inotify, an AfterChange plan lets the process run to its end and nothing is killed.
    if (!watching || !changes->works()) {
        return Finish(started, Reap(started.pid), false);
    }
    // Watch until it ends, or until the change after which it is to be killed.
    std::vector<double> times;
    int status = 0;
    bool killed = false;
    double killedAt = 0;
    for (;;) {
        // Returns as soon as a change comes; the 1 ms limit sets how late the end of a quiet
        // process is noticed. Changes read together get the same time.
        const int seen = changes->wait(1);
        const double now = SecondsSince(started.start);
        for (int i = 0; i < seen; ++i) {
            times.push_back(now);
        }
        // Changes can come in batches, so the count may jump past the planned one: with change 3
        // planned, 2 seen and 3 more read at once, the kill follows the fifth.
        if (plan.mode == KillPlan::Mode::AfterChange &&
            static_cast<int>(times.size()) >= plan.change) {
            SpinFor(plan.delay);
            Kill(started.pid);
            killedAt = SecondsSince(started.start);
            killed = true;
            status = Reap(started.pid);
            break;
        }
        // WNOHANG gives 0 while the process still runs. Once it gives the pid, the child is reaped
        // and must not be waited for again.
        if (waitpid(started.pid, &status, WNOHANG) == started.pid) {
            break;
        }
    }
    ProcessEnd end = Finish(started, status, killed);
    end.killedAt = killedAt;
    end.changes = std::move(times);
    return end;
}

std::vector<ProcessEnd> RunVmuPair(const std::string& root, const std::vector<std::string>& first,
                                   const std::vector<std::string>& second, double offset)
{
    int gate[2];
    if (pipe2(gate, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "cannot make a pipe: " << std::strerror(errno);
        return {};
    }
    // Both children are forked before either may go on, so the time the second fork takes gives
    // the first no lead.
    Started a = Start(root, first, gate[0], gate[1], 0);
    Started b = Start(root, second, gate[0], gate[1], offset);
    // Both start when the last write end goes.
    close(gate[1]);
    close(gate[0]);
    std::vector<ProcessEnd> ends;
    for (Started* started : {&a, &b}) {
        if (started->pid > 0) {
            // Reaped in order, so the second one's seconds also include waiting for the first,
            // even if it ended earlier.
            ends.push_back(Finish(*started, Reap(started->pid), false));
        } else {
            // An empty result holds the place of a child that was not started, so the positions
            // still match the commands.
            ends.emplace_back();
        }
    }
    return ends;
}

// An empty argument shows as "". A quote inside an argument is not escaped, so the line is for
// reading and not for a shell.
std::string CommandLine(const std::vector<std::string>& arguments)
{
    std::string line = "vmu";
    for (const std::string& arg : arguments) {
        const bool plain = !arg.empty() && arg.find_first_of(" |\"'") == std::string::npos;
        line += " " + (plain ? arg : "\"" + arg + "\"");
    }
    return line;
}

std::string WithoutRoot(std::string text, const std::string& root)
{
    // Steps over the T just put in, so replaced text is not searched again. The root must not be
    // empty, as an empty one is found at every position.
    for (std::size_t at = 0; (at = text.find(root, at)) != std::string::npos;) {
        text.replace(at, root.size(), "T");
        at += 1;
    }
    return text;
}

}  // namespace vmu::test::crash

#endif
