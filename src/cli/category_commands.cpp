// categories, set-categories and set-language: the descriptor edits of F8.

#include <vector>

#include "categories/category_texts.h"
#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "cli/memory_overlay_file_system.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/keys.h"
#include "window/window_modes.h"

namespace vmu::cli {
namespace {

/// The category names of a value written as in a descriptor, "|a|b|"; the bars at the ends
/// may be left out, and empty names are none.
std::vector<std::string> CategoryNames(const std::string& value)
{
    // For "|a|b|" the first bar stands at 0 and gives an empty name, which is skipped; then come
    // "a" from 1 and "b" from 3. At 5, the end, no bar is found and the loop stops.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t bar = value.find('|', start);
        if (bar == std::string::npos) {
            bar = value.size();
        }
        if (bar > start) {
            names.push_back(value.substr(start, bar - start));
        }
        start = bar + 1;
    }
    return names;
}

/// The entries of the check list to tick, the first of each name; a message for a name the
/// list does not hold.
std::string TicksFor(const CheckListBox& list, const std::vector<std::string>& names,
                     std::vector<bool>& ticks)
{
    // Everything starts unticked, so an empty list of names leaves all entries off. After an
    // unknown name the ticks are only partly set and must not be used.
    ticks.assign(static_cast<std::size_t>(list.count()), false);
    for (const std::string& name : names) {
        std::size_t i = 0;
        while (i < list.items.size() && list.items[i].text != name) {
            ++i;
        }
        if (i == list.items.size()) {
            return cli_texts::UnknownCategory(name);
        }
        ticks[i] = true;
    }
    return {};
}

// Goes the way a user would: open, pick the contour, click the book, press F8, set the ticks,
// save. The request must hold contour, name and value at 0, 1 and 2; nothing here checks their
// number.
Outcome AttemptSetCategories(IFileSystem& fs, const CommandRequest& request,
                             const CommandEnvironment& environment)
{
    CommandWindow window(fs, environment, request.root);
    frmMain& w = window.open();
    const std::string& name = request.arguments[1];
    // The names are checked against categories.lst before any contour is listed.
    std::vector<bool> ticks;
    if (std::string error = TicksFor(w.lstCheck, CategoryNames(request.arguments[2]), ticks);
        !error.empty()) {
        return Refusal(std::move(error));
    }
    if (std::string error =
            ChooseListedContour(window, NamedContour(request, request.arguments[0]));
        !error.empty()) {
        return Refusal(std::move(error));
    }
    if (std::string error = ClickItem(window, name); !error.empty()) {
        return Refusal(std::move(error));
    }
    // An input box opened by F8 finds no answer queued and counts as a refusal. The caption test
    // makes sure that the button clicked below is the one that saves.
    window.press(keys::F8);
    if (window.refused() || !IsCategoryEditing(w) ||
        w.Command1.caption != category_texts::SaveCaption) {
        return Refusal(window.dialogs.warnings.empty()
                           ? cli_texts::CategoriesRefused(name, ContourText(w))
                           : window.warningText());
    }
    // Every entry is set, on or off, so the given names replace the old categories and are not
    // added to them.
    for (int i = 0; i < w.lstCheck.count(); ++i) {
        w.onCheckToggled(i, ticks[static_cast<std::size_t>(i)]);
    }
    window.clickCommand1();
    if (window.refused()) {
        return Refusal(window.dialogs.warnings.empty()
                           ? cli_texts::CategoriesRefused(name, ContourText(w))
                           : window.warningText());
    }
    // The value as the window saves it: the ticked names in the list's order.
    std::string value;
    // Read from the list and not from the request: "|c|a|" with the list a, b, c is reported as
    // "|a|c|".
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        if (item.checked) {
            value += item.text + "|";
        }
    }
    // No ticks give an empty value, not a lone bar.
    if (!value.empty()) {
        value.insert(value.begin(), '|');
    }
    return {exit_status::Success, cli_texts::CategoriesSet(name, value) + "\n", {}};
}

Outcome AttemptSetLanguage(IFileSystem& fs, const CommandRequest& request,
                           const CommandEnvironment& environment)
{
    CommandWindow window(fs, environment, request.root);
    window.open();
    const std::string& name = request.arguments[0];
    window.chooseContour(contours::Bibles);
    if (std::string error = ClickItem(window, name); !error.empty()) {
        return Refusal(std::move(error));
    }
    // Queued before the key press, because the box asks while F8 is being handled.
    window.dialogs.inputAnswers.push_back(request.arguments[1]);
    window.press(keys::F8);
    // The box must have taken the answer: F8 that beeps asks nothing.
    if (window.refused() || !window.dialogs.inputAnswers.empty()) {
        return Refusal(window.dialogs.warnings.empty() ? cli_texts::LanguageRefused(name)
                                                       : window.warningText());
    }
    return {exit_status::Success, cli_texts::LanguageSet(name, request.arguments[1]) + "\n", {}};
}

}  // namespace

Outcome CategoriesCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    // Declared before the window, so that it is still there when the window built on it is
    // destroyed.
    MemoryOverlayFileSystem scratch(environment.fs);
    CommandWindow window(scratch, environment, request.root);
    const frmMain& w = window.open();
    std::vector<std::string> names;
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        names.push_back(item.text);
    }
    // The JSON writer is handed the names as they are; the plain listing below replaces control
    // characters through PlainLine.
    if (request.json) {
        return {exit_status::Success, JsonObject().add("categories", names).str() + "\n", {}};
    }
    std::string text;
    for (const std::string& name : names) {
        text += PlainLine(name) + "\n";
    }
    return {exit_status::Success, text, {}};
}

Outcome SetCategoriesCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    // The attempt is passed as a function and works on the file system it is given, not on
    // environment.fs, so Rehearsed can choose where its writes go.
    return Rehearsed(AttemptSetCategories, request, environment);
}

Outcome SetLanguageCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    return Rehearsed(AttemptSetLanguage, request, environment);
}

}  // namespace vmu::cli
