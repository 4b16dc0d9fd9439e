#pragma once

#include <memory>
#include <string>

#include "platform/quiet_services.h"
#include "support/faulty_file_system.h"
#include "support/recording_busy_indicator.h"
#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "support/simulated_input.h"
#include "support/temp_tree.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu::test {

/// Loads a window made for a test and shows it as at the program's start, without a screen:
/// the focus is on the installed list, the keystrokes the load sent are dropped.
void StartWindow(frmMain& w);

/// A window on a temporary library tree with scripted fakes for everything outside: build
/// the tree, then start() runs the load and shows the window; input() drives it.
class TestWindow {
public:
    TestWindow();

    TempTree tree;
    FaultyFileSystem fs;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    MemorySettingsStore settings;
    FixedUserInfo user;
    CountingBeeper beeper;
    RecordingBusyIndicator busy;
    bool largeTextOk = true;
    /// How much of a descriptor the window reads (the program's limit unless a test sets less).
    std::size_t descriptorLimit = kDescriptorReadLimit;

    /// Creates the window, loads it and shows it (focus on the installed list).
    frmMain& start();
    frmMain& window() { return *m_window; }
    SimulatedInput& input() { return *m_input; }

    /// A module folder with its descriptor (installed: "velmora.ini", else "velmora").
    void module(const std::string& folder, const std::string& descriptorUtf8,
                bool installed = true) const;
    /// A Bible (or other book when bible is false) descriptor with a title and book count.
    static std::string descriptor(const std::string& title, bool bible, int books = 0,
                                  const std::string& extraLines = {});
    /// A dictionary index of a title and a number of articles.
    void dictionary(const std::string& name, const std::string& title, int articles,
                    bool installed = true) const;

    /// The entries of a list, for comparing.
    std::vector<std::string> entries(int list) const;

private:
    std::unique_ptr<frmMain> m_window;
    std::unique_ptr<SimulatedInput> m_input;
};

}  // namespace vmu::test
