#pragma once

#include <string>
#include <vector>

#include "platform/i_shell.h"

namespace vmu::test {

/// A shell that records what it was asked to open or start, and succeeds unless told not to.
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
    std::vector<std::string> opened;
    std::vector<Start> started;

    bool openDocument(const std::string& path) override
    {
        opened.push_back(path);
        return openSucceeds;
    }
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder, WindowStyle style) override
    {
        started.push_back({program, arguments, workingFolder, style});
        return startSucceeds;
    }
};

}  // namespace vmu::test
