#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/i_shell.h"
#include "platform/system_shell.h"

class QObject;

namespace vmu {

/// The desktop shell through Qt: programs start detached from an argument list, through the
/// system shell, which knows why a start failed. Documents go to the desktop's opener: on
/// Linux and the other Unix desktops xdg-open, run so that its exit status and error output
/// are seen without the window waiting for it; elsewhere, or without xdg-open,
/// QDesktopServices.
class QtShell final : public IShell {
public:
    /// Told the path and the reason when an opener that started well fails later.
    using LateFailure = std::function<void(const std::string& path, const std::string& reason)>;

    QtShell();
    /// An opener still running is stopped without a report.
    ~QtShell() override;
    QtShell(const QtShell&) = delete;
    QtShell& operator=(const QtShell&) = delete;

    void setLateFailure(LateFailure report) { m_lateFailure = std::move(report); }

    /// Done once the opener has started; whether it opened the document arrives later, and
    /// only a failure is told, to the late failure's receiver.
    ShellResult openDocument(const std::string& path) override;
    ShellResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder, WindowStyle style) override;

private:
    ShellResult runOpener(const std::string& opener, const std::string& path);

    SystemShell m_system;
    LateFailure m_lateFailure;
    /// The parent of the opener processes still running.
    std::unique_ptr<QObject> m_openers;
};

}  // namespace vmu
