#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vmu {

/// How a request to the shell ended: done, or failed for a reason the user can read.
struct ShellResult {
    enum class Failure {
        None,
        /// The program was not found: a bare name along PATH, or a path that names nothing.
        ProgramNotFound,
        Other,
    };

    Failure failure = Failure::None;
    /// Why it failed, a lower-case phrase that follows the path in a message ("нет прав на
    /// запуск"); empty when it was done.
    std::string reason;

    static ShellResult Done() { return {}; }
    static ShellResult Failed(std::string why, Failure kind = Failure::Other)
    {
        return ShellResult{kind, std::move(why)};
    }

    bool ok() const { return failure == Failure::None; }
    explicit operator bool() const { return ok(); }
};

/// The desktop shell: opening documents and folders, starting programs.
class IShell {
public:
    enum class WindowStyle { Normal, Minimized };

    virtual ~IShell() = default;

    /// Opens a document or folder with its default handler. A handler that is still at work
    /// when this returns and fails later is reported by the shell itself, where it can know.
    virtual ShellResult openDocument(const std::string& path) = 0;
    /// Starts a program with an argument list (never through a command interpreter),
    /// without waiting for it; a failure when it could not be started.
    virtual ShellResult startProgram(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& workingFolder, WindowStyle style) = 0;
};

}  // namespace vmu
