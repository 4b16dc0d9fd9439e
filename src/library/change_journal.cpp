#include "library/change_journal.h"

#include <charconv>
#include <map>
#include <utility>

#include "library/atomic_replace.h"
#include "library/journal_texts.h"
#include "library/library_change.h"
#include "platform/data_folder.h"
#include "platform/i_file_system.h"
#include "platform/library_lock.h"
#include "platform/path_join.h"

namespace vmu {
namespace {

// ---- The file ----
//
// A first line naming the format, then each operation: a line "O", its stack (D done, U
// undone), its number of steps and the length of its description, the description and a line
// break; then each step: a line "S", its kind, whether it had old bytes and the lengths of its
// four texts, the four texts one after the other and a line break. A last line "end" tells a
// whole file from one cut short.

constexpr std::string_view kHeader = "vmu undo journal 1\n";
constexpr std::string_view kEnd = "end\n";
/// The longest line of numbers the format has.
constexpr std::size_t kLongestLine = 120;

void AppendNumber(std::string& out, std::size_t n)
{
    out += ' ';
    out += std::to_string(n);
}

void AppendOperation(std::string& out, char stack, const JournalOperation& operation)
{
    out += 'O';
    out += ' ';
    out += stack;
    AppendNumber(out, operation.steps.size());
    AppendNumber(out, operation.description.size());
    out += '\n';
    out += operation.description;
    out += '\n';
    for (const JournalStep& step : operation.steps) {
        out += "S ";
        out += static_cast<char>(step.kind);
        AppendNumber(out, step.hadOld ? 1 : 0);
        AppendNumber(out, step.path.size());
        AppendNumber(out, step.target.size());
        AppendNumber(out, step.oldBytes.size());
        AppendNumber(out, step.newBytes.size());
        out += '\n';
        out += step.path;
        out += step.target;
        out += step.oldBytes;
        out += step.newBytes;
        out += '\n';
    }
}

/// Reads the stored journal, every length checked against what is left.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_bytes(bytes) {}

    bool literal(std::string_view text)
    {
        if (m_bytes.substr(m_at, text.size()) != text) {
            return false;
        }
        m_at += text.size();
        return true;
    }

    bool atEnd() const { return m_at == m_bytes.size(); }
    bool startsWith(std::string_view text) const
    {
        return m_bytes.substr(m_at, text.size()) == text;
    }

    /// The fields of a line of numbers after its letter: the first one a character.
    bool line(char letter, char& kind, std::vector<std::size_t>& numbers, std::size_t count)
    {
        const std::size_t end = m_bytes.find('\n', m_at);
        if (end == std::string_view::npos || end - m_at > kLongestLine) {
            return false;
        }
        const std::string_view text = m_bytes.substr(m_at, end - m_at);
        m_at = end + 1;
        if (text.size() < 3 || text[0] != letter || text[1] != ' ') {
            return false;
        }
        kind = text[2];
        numbers.clear();
        std::size_t at = 3;
        while (at < text.size()) {
            if (text[at] != ' ') {
                return false;
            }
            ++at;
            std::size_t n = 0;
            const auto [next, error] =
                std::from_chars(text.data() + at, text.data() + text.size(), n);
            if (error != std::errc{} || next == text.data() + at) {
                return false;
            }
            at = static_cast<std::size_t>(next - text.data());
            numbers.push_back(n);
        }
        return numbers.size() == count;
    }

    bool text(std::size_t length, std::string& out)
    {
        if (length > m_bytes.size() - m_at) {
            return false;
        }
        out.assign(m_bytes.substr(m_at, length));
        m_at += length;
        return true;
    }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
};

std::optional<JournalOperation> ReadOperation(Reader& reader, char& stack)
{
    std::vector<std::size_t> numbers;
    JournalOperation operation;
    if (!reader.line('O', stack, numbers, 2) || (stack != 'D' && stack != 'U') ||
        !reader.text(numbers[1], operation.description) || !reader.literal("\n")) {
        return std::nullopt;
    }
    const std::size_t steps = numbers[0];
    for (std::size_t i = 0; i < steps; ++i) {
        char kind = 0;
        JournalStep step;
        if (!reader.line('S', kind, numbers, 5) || (kind != 'N' && kind != 'W') || numbers[0] > 1 ||
            !reader.text(numbers[1], step.path) || !reader.text(numbers[2], step.target) ||
            !reader.text(numbers[3], step.oldBytes) || !reader.text(numbers[4], step.newBytes) ||
            !reader.literal("\n") || step.path.empty() || (kind == 'N' && step.target.empty())) {
            return std::nullopt;
        }
        step.kind = static_cast<JournalStep::Kind>(kind);
        step.hadOld = numbers[0] == 1;
        operation.steps.push_back(std::move(step));
    }
    if (operation.steps.empty()) {
        return std::nullopt;
    }
    return operation;
}

std::size_t StoredSize(const JournalOperation& operation)
{
    std::size_t size = operation.description.size() + 32;
    for (const JournalStep& step : operation.steps) {
        size += step.path.size() + step.target.size() + step.oldBytes.size() +
                step.newBytes.size() + 64;
    }
    return size;
}

/// Drops the oldest operations beyond the journal's limits.
void Cut(Journal& journal)
{
    for (std::vector<JournalOperation>* stack : {&journal.done, &journal.undone}) {
        if (stack->size() > kJournalOperations) {
            stack->erase(stack->begin(), stack->begin() + static_cast<std::ptrdiff_t>(
                                                              stack->size() - kJournalOperations));
        }
    }
    std::size_t size = kHeader.size() + kEnd.size();
    for (const std::vector<JournalOperation>* stack : {&journal.done, &journal.undone}) {
        for (const JournalOperation& operation : *stack) {
            size += StoredSize(operation);
        }
    }
    for (std::vector<JournalOperation>* stack : {&journal.done, &journal.undone}) {
        while (size > kJournalBytesLimit && !stack->empty()) {
            size -= StoredSize(stack->front());
            stack->erase(stack->begin());
        }
    }
}

// ---- The open scopes ----

/// The operation being gathered for a library.
struct OpenScope {
    int depth = 0;
    std::string description;
    std::vector<JournalStep> steps;
    bool notKept = false;
};

/// The scopes open in this thread, by library: each operation runs within one call on one
/// thread, so the scope an inner step reports to is found by the library alone.
std::map<std::string, OpenScope>& Scopes()
{
    thread_local std::map<std::string, OpenScope> scopes;
    return scopes;
}

OpenScope* FindScope(const std::string& root)
{
    if (root.empty()) {
        return nullptr;
    }
    const auto it = Scopes().find(root);
    return it == Scopes().end() || it->second.depth == 0 ? nullptr : &it->second;
}

// ---- Undo and redo ----

bool Present(IFileSystem& fs, const std::string& path)
{
    return fs.isFile(path) || fs.isDirectory(path) || fs.attributes(path) != 0;
}

/// Whether the ordinary file holds exactly the bytes.
bool Holds(IFileSystem& fs, const std::string& path, const std::string& bytes)
{
    if (!fs.isFile(path)) {
        return false;
    }
    const std::optional<std::string> now = fs.readFile(path);
    return now && *now == bytes;
}

/// One change of a file that an undo or redo makes.
struct Action {
    enum class Kind { Move, Write, Remove };
    Kind kind;
    std::string path;
    std::string target;  // Move: where to
    std::string bytes;   // Write: what
};

/// Moves a file the way the operations do: a rename, or between volumes a copy and a delete.
/// On failure the two names are as they were.
bool MoveFile(IFileSystem& fs, const std::string& from, const std::string& to,
              const std::optional<std::string>& replaced)
{
    if (fs.renameFile(from, to)) {
        return true;
    }
    if (!fs.isFile(from) || PathFolder(from) == PathFolder(to)) {
        return false;
    }
    if (!CopyFileAtomically(fs, from, to)) {
        return false;
    }
    if (fs.removeFile(from)) {
        return true;
    }
    // The file would be in both places: the copy is taken back.
    if (replaced) {
        ReplaceFileAtomically(fs, to, *replaced);
    } else {
        fs.removeFile(to);
    }
    return false;
}

/// Makes the action; on success adds what takes it back to the rollback, to be made from its
/// end. Fails, changing nothing, also when what the action would replace cannot be read.
bool Apply(IFileSystem& fs, const Action& action, std::vector<Action>& rollback)
{
    const std::string& replacedPath =
        action.kind == Action::Kind::Move ? action.target : action.path;
    std::optional<std::string> replaced;
    if (Present(fs, replacedPath)) {
        replaced = fs.isFile(replacedPath) ? fs.readFile(replacedPath) : std::nullopt;
        if (!replaced) {
            return false;
        }
    }
    switch (action.kind) {
    case Action::Kind::Move:
        if (!MoveFile(fs, action.path, action.target, replaced)) {
            return false;
        }
        if (replaced) {
            rollback.push_back({Action::Kind::Write, action.target, {}, *replaced});
        }
        rollback.push_back({Action::Kind::Move, action.target, action.path, {}});
        return true;
    case Action::Kind::Write:
        if (!ReplaceFileAtomically(fs, action.path, action.bytes)) {
            return false;
        }
        break;
    case Action::Kind::Remove:
        if (!replaced) {
            return true;
        }
        if (!fs.removeFile(action.path)) {
            return false;
        }
        break;
    }
    rollback.push_back(replaced ? Action{Action::Kind::Write, action.path, {}, *replaced}
                                : Action{Action::Kind::Remove, action.path, {}, {}});
    return true;
}

/// Takes back what the actions made, the last first; false when something stays changed.
bool RollBack(IFileSystem& fs, std::vector<Action>& rollback)
{
    bool whole = true;
    while (!rollback.empty()) {
        std::vector<Action> ignored;
        whole = Apply(fs, rollback.back(), ignored) && whole;
        rollback.pop_back();
    }
    return whole;
}

/// The file of the step that is no longer as the operation (undo) or the undo (redo) left
/// it; nothing when every step can be taken.
std::optional<std::string> Changed(IFileSystem& fs, const JournalOperation& operation, bool undo)
{
    for (const JournalStep& step : operation.steps) {
        if (step.kind == JournalStep::Kind::Rename) {
            const std::string& now = undo ? step.target : step.path;
            const std::string& then = undo ? step.path : step.target;
            if (!fs.isFile(now)) {
                return now;
            }
            const bool free = !Present(fs, then);
            if (undo ? !free : (step.hadOld ? !Holds(fs, then, step.oldBytes) : !free)) {
                return then;
            }
        } else if (undo) {
            if (!Holds(fs, step.path, step.newBytes)) {
                return step.path;
            }
        } else if (step.hadOld ? !Holds(fs, step.path, step.oldBytes) : Present(fs, step.path)) {
            return step.path;
        }
    }
    return std::nullopt;
}

/// The actions that take the operation back, or make it again, in their order.
std::vector<Action> Actions(const JournalOperation& operation, bool undo)
{
    std::vector<Action> actions;
    if (!undo) {
        for (const JournalStep& step : operation.steps) {
            if (step.kind == JournalStep::Kind::Rename) {
                actions.push_back({Action::Kind::Move, step.path, step.target, {}});
            } else {
                actions.push_back({Action::Kind::Write, step.path, {}, step.newBytes});
            }
        }
        return actions;
    }
    for (auto it = operation.steps.rbegin(); it != operation.steps.rend(); ++it) {
        const JournalStep& step = *it;
        if (step.kind == JournalStep::Kind::Rename) {
            actions.push_back({Action::Kind::Move, step.target, step.path, {}});
            if (step.hadOld) {
                actions.push_back({Action::Kind::Write, step.target, {}, step.oldBytes});
            }
        } else if (step.hadOld) {
            actions.push_back({Action::Kind::Write, step.path, {}, step.oldBytes});
        } else {
            actions.push_back({Action::Kind::Remove, step.path, {}, {}});
        }
    }
    return actions;
}

JournalOutcome Take(IFileSystem& fs, const std::string& root, bool undo)
{
    using Result = JournalOutcome::Result;
    const LibraryChange change(fs, root);
    if (!change.held()) {
        return {Result::Refused, LibraryBusyText, {}};
    }
    bool unreadable = false;
    Journal journal = ReadJournal(fs, root, &unreadable);
    if (unreadable) {
        return {Result::Failed, journal_texts::JournalUnreadable(JournalPath(root)), {}};
    }
    std::vector<JournalOperation>& from = undo ? journal.done : journal.undone;
    std::vector<JournalOperation>& to = undo ? journal.undone : journal.done;
    if (from.empty()) {
        return {Result::Nothing,
                undo ? journal_texts::NothingToUndo : journal_texts::NothingToRedo,
                {}};
    }
    JournalOperation operation = std::move(from.back());
    from.pop_back();
    if (const std::optional<std::string> changed = Changed(fs, operation, undo)) {
        return {Result::Refused,
                undo ? journal_texts::UndoRefused(*changed) : journal_texts::RedoRefused(*changed),
                {}};
    }
    JournalOutcome outcome;
    std::vector<Action> rollback;
    std::string failed;
    for (const Action& action : Actions(operation, undo)) {
        outcome.paths.push_back(action.path);
        if (action.kind == Action::Kind::Move) {
            outcome.paths.push_back(action.target);
        }
        if (!Apply(fs, action, rollback)) {
            failed = action.kind == Action::Kind::Move ? action.target : action.path;
            break;
        }
    }
    const std::string description = operation.description;
    if (failed.empty()) {
        to.push_back(std::move(operation));
        if (!WriteJournal(fs, root, journal)) {
            failed = JournalPath(root);
        }
    }
    if (!failed.empty()) {
        if (!RollBack(fs, rollback)) {
            return {Result::Failed,
                    undo ? journal_texts::UndoLeftHalfway(failed)
                         : journal_texts::RedoLeftHalfway(failed),
                    outcome.paths};
        }
        return {Result::Failed,
                undo ? journal_texts::UndoFailed(failed) : journal_texts::RedoFailed(failed),
                {}};
    }
    outcome.result = Result::Done;
    outcome.message =
        undo ? journal_texts::Undone(description) : journal_texts::Redone(description);
    return outcome;
}

}  // namespace

std::string EncodeJournal(const Journal& journal)
{
    std::string out(kHeader);
    for (const JournalOperation& operation : journal.done) {
        AppendOperation(out, 'D', operation);
    }
    for (const JournalOperation& operation : journal.undone) {
        AppendOperation(out, 'U', operation);
    }
    out += kEnd;
    return out;
}

std::optional<Journal> DecodeJournal(std::string_view bytes)
{
    Reader reader(bytes);
    if (!reader.literal(kHeader)) {
        return std::nullopt;
    }
    Journal journal;
    while (!reader.startsWith(kEnd)) {
        char stack = 0;
        std::optional<JournalOperation> operation = ReadOperation(reader, stack);
        if (!operation) {
            return std::nullopt;
        }
        // The done ones come first.
        if (stack == 'D' && !journal.undone.empty()) {
            return std::nullopt;
        }
        (stack == 'D' ? journal.done : journal.undone).push_back(std::move(*operation));
    }
    if (!reader.literal(kEnd) || !reader.atEnd()) {
        return std::nullopt;
    }
    Cut(journal);
    return journal;
}

std::string JournalPath(const std::string& root)
{
    if (root.empty()) {
        return {};
    }
    const std::string folder = UserDataFolder();
    return folder.empty() ? std::string{}
                          : JoinPath(folder, library_lock::LibraryKey(root) + ".journal");
}

Journal ReadJournal(IFileSystem& fs, const std::string& root, bool* unreadable)
{
    const std::string path = JournalPath(root);
    if (path.empty()) {
        return {};
    }
    const std::optional<FilePrefix> stored = fs.readOrdinaryFilePrefix(path, kJournalBytesLimit);
    if (!stored || stored->cut()) {
        if (unreadable != nullptr) {
            *unreadable = !stored && Present(fs, path);
        }
        return {};
    }
    std::optional<Journal> journal = DecodeJournal(stored->bytes);
    return journal ? std::move(*journal) : Journal{};
}

bool WriteJournal(IFileSystem& fs, const std::string& root, Journal journal)
{
    const std::string path = JournalPath(root);
    if (path.empty()) {
        return false;
    }
    Cut(journal);
    return ReplaceFileAtomically(fs, path, EncodeJournal(journal));
}

JournalScope::JournalScope(IFileSystem& fs, std::string root, std::string description)
    : m_fs(fs), m_root(std::move(root)), m_outermost(false)
{
    if (m_root.empty()) {
        return;
    }
    OpenScope& scope = Scopes()[m_root];
    m_outermost = scope.depth == 0;
    ++scope.depth;
    if (m_outermost) {
        scope.steps.clear();
        scope.notKept = false;
    }
    // The outermost scope names the operation; one opened without a name takes the first
    // name given inside it.
    if (scope.description.empty() || m_outermost) {
        scope.description = std::move(description);
    }
}

JournalScope::~JournalScope()
{
    if (m_root.empty()) {
        return;
    }
    OpenScope& open = Scopes()[m_root];
    if (--open.depth > 0) {
        return;
    }
    OpenScope scope = std::move(open);
    Scopes().erase(m_root);
    // Nothing changed (a refused or failed operation): the journal stays as it is.
    if (scope.steps.empty()) {
        return;
    }
    const LibraryChange change(m_fs, m_root);
    if (!change.held()) {
        return;
    }
    Journal journal = ReadJournal(m_fs, m_root);
    // A new change: what was undone before it cannot be done again over it.
    journal.undone.clear();
    if (!scope.notKept) {
        journal.done.push_back({std::move(scope.description), std::move(scope.steps)});
    }
    // A journal that cannot be written leaves the change done, only not undoable.
    WriteJournal(m_fs, m_root, std::move(journal));
}

void JournalScope::renamed(const std::string& from, const std::string& to,
                           const std::optional<std::string>& replaced) const
{
    if (OpenScope* scope = FindScope(m_root)) {
        JournalStep step;
        step.kind = JournalStep::Kind::Rename;
        step.path = from;
        step.target = to;
        step.hadOld = replaced.has_value();
        step.oldBytes = replaced.value_or(std::string{});
        scope->steps.push_back(std::move(step));
    }
}

void JournalScope::notKept() const
{
    JournalNotKept(m_root);
}

bool JournalScopeOpen(const std::string& root)
{
    return FindScope(root) != nullptr;
}

void JournalRewrite(const std::string& root, const std::string& path,
                    const std::optional<std::string>& old, const std::string& bytes)
{
    OpenScope* scope = FindScope(root);
    if (scope == nullptr) {
        return;
    }
    // A file written twice in one operation is one step, from its first old bytes to its last.
    for (auto it = scope->steps.begin(); it != scope->steps.end(); ++it) {
        if (it->kind == JournalStep::Kind::Rewrite && it->path == path) {
            it->newBytes = bytes;
            if (it->hadOld && it->oldBytes == bytes) {
                scope->steps.erase(it);
            }
            return;
        }
    }
    if (old && *old == bytes) {
        return;
    }
    JournalStep step;
    step.kind = JournalStep::Kind::Rewrite;
    step.path = path;
    step.hadOld = old.has_value();
    step.oldBytes = old.value_or(std::string{});
    step.newBytes = bytes;
    scope->steps.push_back(std::move(step));
}

void JournalNotKept(const std::string& root)
{
    if (OpenScope* scope = FindScope(root)) {
        scope->notKept = true;
    }
}

JournalOutcome UndoLastChange(IFileSystem& fs, const std::string& root)
{
    return Take(fs, root, true);
}

JournalOutcome RedoLastChange(IFileSystem& fs, const std::string& root)
{
    return Take(fs, root, false);
}

}  // namespace vmu
