#pragma once

#include <string>
#include <vector>

namespace vmu {

/// The desktop shell: opening documents and folders, starting programs.
class IShell {
public:
    enum class WindowStyle { Normal, Minimized };

    virtual ~IShell() = default;

    /// Opens a document or folder with its default handler; false when that failed.
    virtual bool openDocument(const std::string& path) = 0;
    /// Starts a program with an argument list (never through a command interpreter),
    /// without waiting for it; false when it could not be started.
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::string& workingFolder, WindowStyle style) = 0;
};

}  // namespace vmu
