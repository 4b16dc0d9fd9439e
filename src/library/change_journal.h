#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vmu {

class IFileSystem;

/// One change of a file that an operation made, as the journal keeps it to take it back.
struct JournalStep {
    enum class Kind : char {
        /// path was renamed to target; when hadOld, a file of the target's name (oldBytes) was
        /// replaced by it.
        Rename = 'N',
        /// path was given newBytes; when hadOld it held oldBytes before, else it was not there.
        Rewrite = 'W',
    };
    Kind kind = Kind::Rewrite;
    std::string path;
    std::string target;
    bool hadOld = false;
    std::string oldBytes;
    std::string newBytes;

    bool operator==(const JournalStep&) const = default;
};

/// One operation of the user's (a move, a save of categories…): what it is called in the
/// notes, and its steps in the order they were made.
struct JournalOperation {
    std::string description;
    std::vector<JournalStep> steps;

    bool operator==(const JournalOperation&) const = default;
};

/// The journal of one library: the operations that can be undone, the oldest first, and
/// those undone that can be done again, the next one last.
struct Journal {
    std::vector<JournalOperation> done;
    std::vector<JournalOperation> undone;

    bool operator==(const Journal&) const = default;
};

/// How many operations the journal keeps; older ones are dropped.
inline constexpr std::size_t kJournalOperations = 100;
/// The most bytes a journal file may hold; operations beyond it are dropped, oldest first, and
/// a file found larger is not read.
inline constexpr std::size_t kJournalBytesLimit = std::size_t{32} << 20;

/// The journal as stored, and back; nothing for bytes that are not a whole journal.
std::string EncodeJournal(const Journal& journal);
std::optional<Journal> DecodeJournal(std::string_view bytes);

/// Where the journal of the library at root is kept, in the user's data folder; empty text
/// when there is no data folder.
std::string JournalPath(const std::string& root);
/// The library's journal; an empty one when it is missing, unreadable or damaged. unreadable
/// (when given) tells a journal file that is there but could not be read.
Journal ReadJournal(IFileSystem& fs, const std::string& root, bool* unreadable = nullptr);
/// Stores the journal (cut to its limits) through the atomic replace; false on failure.
bool WriteJournal(IFileSystem& fs, const std::string& root, Journal journal);

/// Gathers the steps of one operation on a library while it lives; the outermost scope of a
/// library adds them to its journal as one operation when it ends (and clears what could be
/// done again). A scope opened inside another of the same library adds to the outer one, so a
/// loop of operations wrapped in one scope is undone as a whole. Steps are recorded after they
/// succeeded; an operation none of whose steps changed anything is not journaled.
class JournalScope {
public:
    JournalScope(IFileSystem& fs, std::string root, std::string description);
    ~JournalScope();
    JournalScope(const JournalScope&) = delete;
    JournalScope& operator=(const JournalScope&) = delete;

    /// A file renamed; replaced: the bytes of a file of the target's name that it replaced.
    void renamed(const std::string& from, const std::string& to,
                 const std::optional<std::string>& replaced) const;
    /// A step whose old state could not be kept: the operation cannot be undone.
    void notKept() const;

private:
    IFileSystem& m_fs;
    std::string m_root;
    bool m_outermost;
};

/// Whether a scope of the library is open, so that a rewrite is to be recorded.
bool JournalScopeOpen(const std::string& root);
/// A file rewritten inside an open scope of the library (nothing without one); old: its
/// bytes before, nothing when it was not there.
void JournalRewrite(const std::string& root, const std::string& path,
                    const std::optional<std::string>& old, const std::string& bytes);
/// Inside an open scope: a change whose old state could not be kept.
void JournalNotKept(const std::string& root);

/// What an undo or a redo came to.
struct JournalOutcome {
    enum class Result { Done, Nothing, Refused, Failed };
    Result result = Result::Nothing;
    /// The note of what was done, or why nothing was.
    std::string message;
    /// The files that the undo or redo changed.
    std::vector<std::string> paths;

    bool done() const { return result == Result::Done; }
};

/// Takes back the last operation of the library's journal, under the library's lock: only
/// when every file of it is still as the operation left it, else nothing changes. A step that
/// fails takes back the steps made before it.
JournalOutcome UndoLastChange(IFileSystem& fs, const std::string& root);
/// Does the last undone operation again, on the same terms.
JournalOutcome RedoLastChange(IFileSystem& fs, const std::string& root);

}  // namespace vmu
