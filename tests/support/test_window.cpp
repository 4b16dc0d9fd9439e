/*
 * Builds a main window over the fixture's own fakes and temporary tree, and writes the descriptor
 * and dictionary files its load will read. Tests fill the tree first, then call start(), which
 * creates the window, connects the simulated input and runs the load. window(), input() and
 * entries() dereference what start() creates, so they must not be called before it.
 */
#include "support/test_window.h"

#include "events/main_window_events.h"
#include "events/open_window.h"
#include "platform/services.h"

namespace vmu::test {

void StartWindow(frmMain& w)
{
    w.onLoad();
    ShowWithoutScreen(w);
}

TestWindow::TestWindow() = default;

frmMain& TestWindow::start()
{
    Services services{fs, dialogs, shell, settings, user, beeper, busy};
    m_window = std::make_unique<frmMain>(services, tree.root(), largeTextOk, MainWindowEvents());
    m_input = std::make_unique<SimulatedInput>(*m_window);
    // The limit holds from the load on.
    m_window->files.setDescriptorLimit(descriptorLimit);
    StartWindow(*m_window);
    return *m_window;
}

void TestWindow::module(const std::string& folder, const std::string& descriptorUtf8,
                        bool installed) const
{
    tree.text(folder + (installed ? "/velmora.ini" : "/velmora"), descriptorUtf8);
}

std::string TestWindow::descriptor(const std::string& title, bool bible, int books,
                                   const std::string& extraLines)
{
    std::string text = "BibleName = " + title + "\r\n";
    text += bible ? "Bible = Y\r\n" : "Bible = N\r\n";
    text += bible ? "OldTestament = Y\r\nNewTestament = Y\r\n"
                  : "OldTestament = N\r\nNewTestament = N\r\n";
    text += "Apocrypha = N\r\n";
    text += extraLines;
    // The extra lines land between the fixed header and the count. No book lines are made here:
    // with books = 3 the text just ends in "BookQty = 3", so a test that needs them passes them in
    // extraLines.
    text += "BookQty = " + std::to_string(books) + "\r\n";
    return text;
}

void TestWindow::dictionary(const std::string& name, const std::string& title, int articles,
                            bool installed) const
{
    std::string text = title + "\r\n";
    for (int i = 0; i < articles; ++i) {
        // Each article takes two lines, its headword and a number: two articles give word0, 0,
        // word1, 10.
        text += "word" + std::to_string(i) + "\r\n" + std::to_string(i * 10) + "\r\n";
    }
    tree.text((installed ? "Dictionaries/" : "Dictionaries/Temp/") + name, text);
}

std::vector<std::string> TestWindow::entries(int list) const
{
    return m_window->List1[list].entries();
}

}  // namespace vmu::test
