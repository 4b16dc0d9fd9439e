#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/run_command.h"
#include "platform/quiet_services.h"
#include "window/controls.h"

namespace vmu {

class frmMain;

namespace cli {

/// A window of the library that a command works as a user would: the same events, the same
/// procedures, with quiet dialogs, shell, beep and hourglass of the command's own. The dialogs
/// answer only what the command prepared from its arguments, and every message box becomes one
/// of the command's messages; nothing is opened or started; a beep is the window's refusal.
/// Keystrokes the window sends itself only move the keyboard focus, which a command does not
/// follow, so they are dropped after every step.
class CommandWindow {
public:
    CommandWindow(IFileSystem& fs, const CommandEnvironment& environment, std::string root);
    ~CommandWindow();
    CommandWindow(const CommandWindow&) = delete;
    CommandWindow& operator=(const CommandWindow&) = delete;

    QuietDialogs dialogs;
    QuietShell shell;
    CountingBeeper beeper;
    NoBusyIndicator busy;

    /// Creates the window and loads it, as at the program's start. A warning of the load
    /// refuses nothing: it goes to the environment's notices instead of the warnings.
    frmMain& open();
    frmMain& window() { return *m_window; }

    /// The user chooses a contour in Combo1.
    void chooseContour(int index);
    /// The user clicks an entry of a list: the list gets the focus, then the entry is picked.
    void clickEntry(int list, int index);
    /// The user Ctrl+clicks an entry of a list: its mark is set or cleared.
    void markEntry(int list, int index);
    void press(int keyCode);
    void clickCommand1();

    /// The window beeped, warned, or asked something no answer was prepared for.
    bool refused() const;
    /// The first warning shown, on one line; empty text when there was none.
    std::string warningText() const;

private:
    void dropInjectedKeys();

    IFileSystem& m_fs;
    IUserInfo& m_user;
    std::vector<std::string>* m_notices;
    /// The environment's settings: a command reads them and changes none.
    ReadOnlySettingsStore m_settings;
    std::string m_root;
    std::unique_ptr<frmMain> m_window;
};

/// A contour named on the command line: its index, or a message when there is none.
struct ContourLookup {
    int index = -1;
    std::string error;
};

/// A contour as a command names it: by a CONTOUR argument, or by the name that --category
/// gives, which only the entry of a category matches.
struct ContourName {
    std::string_view text;
    bool category = false;
};

/// The contour named by an argument that holds the CONTOUR of the request, which is the name
/// of --category when that was given.
ContourName NamedContour(const CommandRequest& request, std::string_view argument);

/// The contour named: digits (blanks around them aside) are always its index counted from 0,
/// so that a category named "1" does not hide the Bibles; any other text is matched with the
/// Combo1 entries (exactly, or without the blanks around it, the first such entry; letter case
/// ignored when no entry matches otherwise and only one matches that way). A category's name
/// given with --category is matched that way with the categories' entries only.
ContourLookup FindContour(const ComboBox& combo, ContourName name);

/// Where an item stands in the two lists: its index in each, -1 where it is not.
struct ItemPlace {
    int index[2] = {-1, -1};
    bool found() const { return index[0] >= 0 || index[1] >= 0; }
    bool inBoth() const { return index[0] >= 0 && index[1] >= 0; }
};

/// The entry whose text is the name exactly, in each list.
ItemPlace FindItem(const frmMain& w, const std::string& name);

/// The named item's place in the lists of the chosen contour; the reason when it is in
/// neither, else empty text.
std::string FindListedItem(const frmMain& w, const std::string& name, ItemPlace& place);

/// Clicks the named item in the lists of the chosen contour, in the installed list when it
/// stands in both; the reason when it is in neither, else empty text.
std::string ClickItem(CommandWindow& window, const std::string& name);

/// Chooses the contour named, which must have lists of its own (not the help entry); the
/// reason when it cannot, else empty text.
std::string ChooseListedContour(CommandWindow& window, ContourName name);

/// Chooses the contour named and finds the item in its lists, as ChooseListedContour and
/// FindListedItem do. A title search result of the commentaries ("Commentaries\Name", or with
/// "/") names the commentary Name whatever contour is given, unless that contour lists an
/// entry of that very text; the name is then the commentary's own. The reason when it fails,
/// else empty text.
std::string ChooseContourAndItem(CommandWindow& window, ContourName contour, std::string& name,
                                 ItemPlace& place);

/// The selected contour's entry without the blanks around it, for messages.
std::string ContourText(const frmMain& w);

/// Both lists in plain text: each title, then its entries one a line.
std::string PlainLists(const frmMain& w);

/// A window text on one line: line breaks and the blanks around them become one blank.
std::string OneLine(std::string_view text);

/// A text for a line of plain output or of a message: a control character (C0, DEL or C1)
/// would break the line or reach the terminal as a command, so it is shown as "?".
std::string PlainLine(std::string_view text);

}  // namespace cli
}  // namespace vmu
