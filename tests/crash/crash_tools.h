#pragma once

// The built vmu run as a process on a small library of its own: to its end, killed with
// SIGKILL at a chosen moment, or two at once; and the library's files compared before and
// after. POSIX only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vmu::test::crash {

/// A count or seed from the environment; the fallback when unset or not a whole number.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback);

/// The seed of a suite: VMU_CRASH_SEED when set, else a new one for every run of the suite.
std::uint64_t SuiteSeed();

/// A small generator (splitmix64) that gives the same numbers with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    /// A generator of its own for the n-th case of a suite, the same whatever the other cases.
    static Random forCase(std::uint64_t seed, std::uint64_t group, std::uint64_t index);

    std::uint64_t next();
    /// In [0, 1).
    double unit();
    /// In [0, n).
    std::uint64_t below(std::uint64_t n);

private:
    std::uint64_t m_state;
};

/// The mark in the names of the program's temporary files.
inline constexpr const char* kTemporaryMark = ".vmu-tmp-";

/// The files of a tree ("a/b" -> bytes), with the program's temporary files apart.
struct TreeState {
    std::map<std::string, std::string> files;
    std::map<std::string, std::string> temporaries;

    bool operator==(const TreeState&) const = default;
};

TreeState ReadTree(const std::string& root);
void CopyTree(const std::string& from, const std::string& to);
void RemoveTree(const std::string& root);

/// The library the suites run on, written by WriteLibrary: installed Bible WEB with a
/// language, reserve Bible Кул, installed book История (category История), reserve book
/// Беседы, a commentary, installed dictionary names.idx with its page and reserve dictionary
/// places.idx; code page 1251 with CR LF.
struct Library {
    /// Module folders, relative to the root.
    std::vector<std::string> modules;
    /// Dictionary index files, by name.
    std::vector<std::string> dictionaries;
};
Library WriteLibrary(const std::string& root);

/// When to kill a started process.
struct KillPlan {
    enum class Mode { Never, AfterDelay, AfterChange };
    Mode mode = Mode::Never;
    /// Seconds after the start (AfterDelay), or after the change to the tree (AfterChange).
    double delay = 0;
    /// The change (1 the first) seen in the tree after which the kill comes (AfterChange).
    int change = 0;

    std::string describe() const;
};

/// How a process ended.
struct ProcessEnd {
    /// Ended by the suite's SIGKILL before it ended by itself.
    bool killed = false;
    /// The exit status when it exited, else -1.
    int status = -1;
    /// The signal that ended it, when one did (SIGKILL included).
    int signal = 0;
    std::string out;
    std::string err;
    /// From the start to the reaping.
    double seconds = 0;
    /// From the start to the SIGKILL, when one was sent.
    double killedAt = 0;
    /// When each change to the tree was seen, in seconds after the start (when watched).
    std::vector<double> changes;

    std::string describe() const;
};

/// Whether changes to a tree can be watched here (inotify); without it, AfterChange plans
/// are not drawn.
bool CanWatchChanges();

/// Runs `vmu --root ROOT ARGUMENTS...` and reaps it, killed as planned. With watch, the
/// changes to the tree during the run are timed (an AfterChange plan always watches).
ProcessEnd RunVmu(const std::string& root, const std::vector<std::string>& arguments,
                  const KillPlan& plan = {}, bool watch = false);

/// Starts both commands at the same moment (the second one `offset` seconds later) and reaps
/// both.
std::vector<ProcessEnd> RunVmuPair(const std::string& root, const std::vector<std::string>& first,
                                   const std::vector<std::string>& second, double offset);

/// A command line as a user would type it, for messages.
std::string CommandLine(const std::vector<std::string>& arguments);

/// A message with the tree's root shown as "T".
std::string WithoutRoot(std::string text, const std::string& root);

}  // namespace vmu::test::crash
