#pragma once

#include "platform/i_shell.h"

namespace vmu {

/// The desktop shell through Qt: documents open with their default handler, programs start
/// detached from an argument list.
class QtShell final : public IShell {
public:
    bool openDocument(const std::string& path) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workingFolder, WindowStyle style) override;
};

}  // namespace vmu
