#pragma once

// The outside world of a window that no user sits at: the command line's, the benchmarks',
// the fuzzers'. Nothing is shown, sounded or started; what the window asks or says is kept
// for the caller to look at.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/i_beeper.h"
#include "platform/i_busy_indicator.h"
#include "platform/i_dialogs.h"
#include "platform/i_settings_store.h"
#include "platform/i_shell.h"
#include "platform/i_user_info.h"
#include "platform/services.h"

namespace vmu {

/// A beep that makes no sound, only counted: the window's signal that it refused a command.
class CountingBeeper final : public IBeeper {
public:
    int beeps = 0;

    void beep() override { ++beeps; }
};

/// No hourglass and no progress.
class NoBusyIndicator final : public IBusyIndicator {
public:
    void begin() override {}
    void progress(std::size_t, std::size_t) override {}
    void end() override {}
};

/// A shell that opens and starts nothing: each request is kept and succeeds.
class QuietShell final : public IShell {
public:
    /// The documents and folders asked to be opened, oldest first.
    std::vector<std::string> opened;
    /// The programs asked to be started, oldest first.
    std::vector<std::string> started;

    ShellResult openDocument(const std::string& path) override;
    ShellResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder, WindowStyle style) override;
};

/// Settings held in memory for the object's lifetime, empty at first.
class MemorySettingsStore final : public ISettingsStore {
public:
    /// The values by "application/section/key".
    std::map<std::string, std::string> values;

    std::string read(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& defaultValue) override;
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;
};

/// The values of another store, read through it; no value is ever changed.
class ReadOnlySettingsStore final : public ISettingsStore {
public:
    explicit ReadOnlySettingsStore(ISettingsStore& store) : m_store(store) {}

    std::string read(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& defaultValue) override;
    /// Always false: nothing is stored.
    bool write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;

private:
    ISettingsStore& m_store;
};

/// A user name that is given rather than asked of the system.
class FixedUserInfo final : public IUserInfo {
public:
    std::string name = "reader";

    std::string userName() override { return name; }
};

/// Dialogs that nobody sees. Input boxes and questions take their answers from the queues,
/// first asked first answered, and once a queue is empty the standing answer, when one is set;
/// a box left with neither is cancelled and counted, so that no work goes on with an answer
/// nobody gave. Every warning's text is kept, and also written to echo when that is set.
class QuietDialogs final : public IDialogs {
public:
    std::deque<std::string> inputAnswers;
    std::deque<Answer> questionAnswers;
    /// Given to every input box once inputAnswers is empty.
    std::optional<std::string> standingInputAnswer;
    /// Given to every question once questionAnswers is empty.
    std::optional<Answer> standingQuestionAnswer;

    /// The texts of the warnings shown, oldest first.
    std::vector<std::string> warnings;
    /// Boxes that were asked with no answer prepared for them.
    int unanswered = 0;
    /// Where each warning is written as well, one a line; nowhere when null.
    std::FILE* echo = nullptr;

    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void warning(const std::string& text, const std::string& title) override;
    Answer askYesNoCancel(const std::string& text, const std::string& title) override;
    /// Nobody chooses here: the chooser is cancelled and counted.
    std::optional<std::string> chooseLibrary(const std::string& text, const std::string& title,
                                             const std::vector<std::string>& recent) override;
    std::vector<std::string> chooseFiles(const std::string& title,
                                         const std::string& filter) override;
};

/// All of the quiet services at once: everything a window takes from the outside but its
/// files, which each caller brings.
struct QuietServices {
    QuietDialogs dialogs;
    QuietShell shell;
    MemorySettingsStore settings;
    FixedUserInfo user;
    CountingBeeper beeper;
    NoBusyIndicator busy;

    /// The window's services: these, and the file system given.
    Services with(IFileSystem& fs)
    {
        return Services{fs, dialogs, shell, settings, user, beeper, busy};
    }
};

}  // namespace vmu
