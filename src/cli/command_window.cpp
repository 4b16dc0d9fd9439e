/*
 * Drives the program's main window through its event methods, so that a command does what the same
 * clicks and keys would do. open() must come first, as the other events go to the window it makes;
 * warnings of the start-up become notices. After an event refused() tells whether something
 * beeped, warned or asked in vain. The free functions find contours and items in the window's
 * lists and choose them; ChooseListedContour, ClickItem and their like return an error text, empty
 * on success. OneLine and PlainLine make texts fit for one line of output.
 */
#include "cli/command_window.h"

#include <algorithm>
#include <charconv>

#include "cli/cli_texts.h"
#include "events/open_window.h"
#include "library/text.h"
#include "listing/library_paths.h"
#include "platform/services.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu::cli {

CommandWindow::CommandWindow(IFileSystem& fs, const CommandEnvironment& environment,
                             std::string root)
    : m_fs(fs),
      m_user(environment.user),
      m_notices(environment.notices),
      m_settings(environment.settings),
      m_root(std::move(root))
{
}

CommandWindow::~CommandWindow() = default;

frmMain& CommandWindow::open()
{
    const Services services{m_fs, dialogs, shell, m_settings, m_user, beeper, busy};
    // No text control of a terminal limits what it holds.
    m_window = OpenMainWindow(services, m_root, true);
    dropInjectedKeys();
    // A rehearsed command opens the library twice: each notice is passed on once.
    for (const std::string& warning : dialogs.warnings) {
        const std::string notice = OneLine(warning);
        // With no list for notices they are dropped.
        if (m_notices != nullptr &&
            std::find(m_notices->begin(), m_notices->end(), notice) == m_notices->end()) {
            m_notices->push_back(notice);
        }
    }
    // Without this a start-up notice would make refused() true after every later step.
    dialogs.warnings.clear();
    return *m_window;
}

void CommandWindow::chooseContour(int index)
{
    m_window->onComboUserChoice(index);
    dropInjectedKeys();
}

void CommandWindow::clickEntry(int list, int index)
{
    // The list gets the focus before its entry is selected, the order of events in a click.
    m_window->onFocusChanged(list == 0 ? Control::List0 : Control::List1);
    m_window->onListUserSelect(list, index);
    dropInjectedKeys();
}

void CommandWindow::markEntry(int list, int index)
{
    m_window->onListMarkClick(list, index, false);
    dropInjectedKeys();
}

void CommandWindow::press(int keyCode)
{
    m_window->onKeyDown(keyCode);
    dropInjectedKeys();
}

void CommandWindow::clickCommand1()
{
    m_window->onCommand1Click();
    dropInjectedKeys();
}

bool CommandWindow::refused() const
{
    // Not tied to the last event: a beep, a warning or an unanswered box from an earlier step
    // still counts.
    return beeper.beeps > 0 || !dialogs.warnings.empty() || dialogs.unanswered > 0;
}

std::string CommandWindow::warningText() const
{
    return dialogs.warnings.empty() ? std::string{} : OneLine(dialogs.warnings.front());
}

void CommandWindow::dropInjectedKeys()
{
    // The keys are taken and thrown away, after open() and after each event sent from here.
    m_window->takeInjectedKeys();
}

ContourName NamedContour(const CommandRequest& request, std::string_view argument)
{
    return {argument, request.category.has_value()};
}

ContourLookup FindContour(const ComboBox& combo, ContourName name)
{
    const std::string_view wanted = text::trimBlanks(name.text);
    // Digits alone are a number and never fall through to the names. With 12 contours "03" gives
    // 3, while "12" and a number too large for int are refused. A name from --category skips this.
    if (!name.category && !wanted.empty() &&
        wanted.find_first_not_of("0123456789") == std::string_view::npos) {
        int index = -1;
        const char* end = wanted.data() + wanted.size();
        const auto [at, error] = std::from_chars(wanted.data(), end, index);
        if (error == std::errc() && at == end && index < combo.count()) {
            return {index, {}};
        }
        return {-1, cli_texts::NoContour(wanted)};
    }
    const auto entry = [&combo](int i) -> const std::string& {
        return combo.entries[static_cast<std::size_t>(i)];
    };
    // For a name from --category this leaves only the categories to all three passes below.
    const auto eligible = [&combo, &name](int i) {
        return !name.category || contours::IsCategory(combo, i);
    };
    // The entry as it stands first, so that a category named like one of the fixed entries
    // ("Словари") is reached with its four leading blanks; then without the blanks, where the
    // first entry in the list's order wins.
    for (int i = 0; i < combo.count(); ++i) {
        if (eligible(i) && entry(i) == name.text) {
            return {i, {}};
        }
    }
    for (int i = 0; i < combo.count(); ++i) {
        if (eligible(i) && text::trimBlanks(entry(i)) == wanted) {
            return {i, {}};
        }
    }
    // This looser pass wants a single match. For "Abc" the entries "ABC" and "abc" clash, though
    // "ABC" typed exactly was taken above.
    const std::string wantedUpper = text::upper(wanted);
    int match = -1;
    for (int i = 0; i < combo.count(); ++i) {
        if (eligible(i) && text::upper(text::trimBlanks(entry(i))) == wantedUpper) {
            if (match >= 0) {
                return {-1, cli_texts::AmbiguousContour(wanted)};
            }
            match = i;
        }
    }
    if (match >= 0) {
        return {match, {}};
    }
    return {-1,
            name.category ? cli_texts::NoCategoryContour(wanted) : cli_texts::NoContour(wanted)};
}

ItemPlace FindItem(const frmMain& w, const std::string& name)
{
    ItemPlace place;
    for (int list = 0; list < 2; ++list) {
        place.index[list] = w.List1[list].find(name);
    }
    return place;
}

std::string FindListedItem(const frmMain& w, const std::string& name, ItemPlace& place)
{
    place = FindItem(w, name);
    if (!place.found()) {
        return cli_texts::NoItem(name, ContourText(w));
    }
    return {};
}

std::string ClickItem(CommandWindow& window, const std::string& name)
{
    ItemPlace place;
    if (std::string error = FindListedItem(window.window(), name, place); !error.empty()) {
        return error;
    }
    // A dictionary of the same name in both folders is shown from the installed one first,
    // as the installed list is the one the window starts in.
    const int list = place.index[0] >= 0 ? 0 : 1;
    window.clickEntry(list, place.index[list]);
    return {};
}

std::string ChooseListedContour(CommandWindow& window, ContourName name)
{
    frmMain& w = window.window();
    const ContourLookup contour = FindContour(w.Combo1, name);
    if (contour.index < 0) {
        return contour.error;
    }
    // Tested before choosing, so the window stays on the contour it has.
    if (contour.index == w.Combo1.last()) {
        return cli_texts::HelpHasNoList;
    }
    // The start-up has listed the dictionaries already; choosing them again would only list
    // them anew.
    if (contour.index != w.Contour()) {
        window.chooseContour(contour.index);
    }
    return {};
}

// Tries the given contour first. Only if the contour or the item is not found is a name with a
// commentaries prefix looked up in the contour of commentaries. On that success name is cut down
// to the part after the prefix, so callers must go on with the changed name; on failure it stays
// as given.
std::string ChooseContourAndItem(CommandWindow& window, ContourName contour, std::string& name,
                                 ItemPlace& place)
{
    frmMain& w = window.window();
    std::string error = ChooseListedContour(window, contour);
    if (error.empty()) {
        error = FindListedItem(w, name, place);
        if (error.empty()) {
            return {};
        }
    }
    std::string_view commentary = name;
    if (!text::startsWith(commentary, kCommentariesResultPrefix) &&
        !text::startsWith(commentary, "Commentaries/")) {
        return error;
    }
    // One length serves both spellings, so the two prefixes must stay equally long.
    commentary.remove_prefix(std::string_view(kCommentariesResultPrefix).size());
    const int commentaries = contours::Commentaries(w.Combo1);
    // With no contour of commentaries, or nothing after the prefix, the first error stands.
    if (commentaries < 0 || commentary.empty()) {
        return error;
    }
    if (commentaries != w.Contour()) {
        window.chooseContour(commentaries);
    }
    // commentary points into name, so a copy is taken before name is overwritten.
    const std::string own(commentary);
    if (std::string refusal = FindListedItem(w, own, place); !refusal.empty()) {
        return refusal;
    }
    name = own;
    return {};
}

std::string ContourText(const frmMain& w)
{
    return std::string(text::trimBlanks(w.Combo1.entries[static_cast<std::size_t>(w.Contour())]));
}

std::string PlainLists(const frmMain& w)
{
    std::string text;
    for (int list = 0; list < 2; ++list) {
        text += PlainLine(w.Label1[list].caption);
        text += '\n';
        for (const std::string& entry : w.List1[list].entries()) {
            text += PlainLine(entry);
            text += '\n';
        }
    }
    return text;
}

std::string OneLine(std::string_view text)
{
    std::string line;
    // A break is only noted; what joins the parts is decided at the next character that is not a
    // blank. "a  \r\n b" loses the blanks on both sides and becomes "a b". Breaks at the start or
    // the end leave nothing, and blanks between words of one line stay.
    bool afterBreak = false;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            afterBreak = true;
            continue;
        }
        if (afterBreak) {
            if (c == ' ') {
                continue;
            }
            while (!line.empty() && line.back() == ' ') {
                line.pop_back();
            }
            if (!line.empty()) {
                line += ' ';
            }
            afterBreak = false;
        }
        line += c;
    }
    return std::string(text::trimBlanks(line));
}

std::string PlainLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because with a signed char every byte from 0x80 on would be negative, pass for
        // less than 0x20 and turn Cyrillic text into question marks.
        const auto byte = static_cast<unsigned char>(text[i]);
        // C1 controls (U+0080 to U+009F) in UTF-8: a terminal may take U+009B for the start
        // of an escape sequence, as it takes ESC.
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (byte < 0x20 || byte == 0x7F || c1) {
            line += '?';
            // The second byte is skipped, so that C2 9B becomes one "?". C2 AB, the opening quote
            // «, is outside the range and stays.
            i += c1 ? 1 : 0;
        } else {
            line += text[i];
        }
    }
    return line;
}

}  // namespace vmu::cli
