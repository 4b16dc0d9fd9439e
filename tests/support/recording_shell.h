#pragma once

#include <string>
#include <vector>

#include "platform/i_shell.h"

namespace vmu::test {

/// A shell that records what it was asked to open or start, and succeeds unless told not to;
/// a failure carries failureReason.
class RecordingShell final : public IShell {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
        std::string workingFolder;
        WindowStyle style;
    };

    bool openSucceeds = true;
    bool startSucceeds = true;
    std::string failureReason = "нет прав на запуск";
    std::vector<std::string> opened;
    std::vector<Start> started;

    ShellResult openDocument(const std::string& path) override
    {
        opened.push_back(path);
        return openSucceeds ? ShellResult::Done() : ShellResult::Failed(failureReason);
    }
    ShellResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder, WindowStyle style) override
    {
        started.push_back({program, arguments, workingFolder, style});
        return startSucceeds ? ShellResult::Done() : ShellResult::Failed(failureReason);
    }
};

}  // namespace vmu::test
