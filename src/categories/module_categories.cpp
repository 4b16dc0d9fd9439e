#include "categories/module_categories.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "categories/category_list.h"
#include "categories/category_texts.h"
#include "categories/category_ticks.h"
#include "categories/descriptor_keys.h"
#include "library/change_journal.h"
#include "library/text.h"
#include "listing/library_paths.h"
#include "platform/i_dialogs.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/layout.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

constexpr const char* kCategoriesKey = "Categories";
constexpr const char* kLanguageKey = "// Language";

bool HasSelectedModule(const frmMain& w)
{
    const SortedListBox& list = w.List1[w.Pane];
    return list.selected >= 0 && list.selected < list.count();
}

std::string SelectedModule(const frmMain& w)
{
    return w.List1[w.Pane].selectedText();
}

/// The value of the language line, when it is not the descriptor's first line.
std::string CurrentLanguage(std::string_view descriptor)
{
    const std::size_t at = descriptor.find("\r\n// Language");
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view line = descriptor.substr(at + text::kCrLf.size());
    line = line.substr(0, line.find(text::kCrLf));
    // The "=" is looked for on the language line only: a line without one has no value,
    // rather than the value of some later line.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {};
    }
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    return std::string(value);
}

/// Why a contour without categories refuses F8.
const char* NoCategoriesReason(const ComboBox& combo, int contour)
{
    if (contour == contours::Dictionaries) {
        return category_texts::NoCategoriesForDictionaries;
    }
    if (contour == contours::Commentaries(combo)) {
        return category_texts::NoCategoriesForCommentaries;
    }
    return category_texts::NoCategoriesInHelp;
}

void WarnNotWritten(frmMain& w, const char* what, const char* title, const std::string& path)
{
    w.services.dialogs.warning(
        std::string(what) + "\r\n" + path + "\r\n\r\n" + category_texts::DescriptorUnchanged,
        title);
}

/// Warns and gives true when the descriptor is too large to be read whole, and so to be
/// rewritten.
bool RefuseTooLargeDescriptor(frmMain& w, const char* title, const std::string& path,
                              std::string* text = nullptr)
{
    bool cut = false;
    std::string read = w.files.ReadDescriptorText(path, &cut);
    if (cut) {
        WarnNotWritten(w, category_texts::DescriptorTooLarge, title, path);
    } else if (text != nullptr) {
        *text = std::move(read);
    }
    return cut;
}

bool EditLanguage(frmMain& w)
{
    const std::string path = DescriptorPath(w);
    std::string descriptor;
    if (RefuseTooLargeDescriptor(w, category_texts::LanguageTitle, path, &descriptor)) {
        return false;
    }
    const std::optional<std::string> answer = w.services.dialogs.inputBox(
        category_texts::LanguagePrompt, category_texts::LanguageTitle, CurrentLanguage(descriptor));
    if (!answer) {
        // A cancelled box keeps the language; only a confirmed empty answer clears it.
        return false;
    }
    if (answer->find_first_of("\r\n") != std::string::npos) {
        // The answer would add lines of its own to the descriptor.
        w.services.dialogs.warning(category_texts::LanguageWithLineBreak,
                                   category_texts::LanguageTitle);
        return false;
    }
    const JournalScope journal(w.services.fs, w.RootPath,
                               category_texts::LanguageDescription(SelectedModule(w)));
    if (!SetDescriptorKey(w, kLanguageKey, *answer, {})) {
        WarnNotWritten(w, category_texts::LanguageNotWritten, category_texts::LanguageTitle, path);
        return false;
    }
    return true;
}

void StartCategoryEditing(frmMain& w)
{
    // The count of pieces, not their text, decides: a file of exactly one line without a line
    // break is refused; a missing or empty one, or any with a line break, opens the editing.
    if (text::splitLineViews(w.files.ReadF(CategoryListPath(w))).size() == 1) {
        w.refuse(category_texts::CategoryListWithoutLineBreak);
        return;
    }
    if (RefuseTooLargeDescriptor(w, category_texts::ModuleCategoriesTitle, DescriptorPath(w))) {
        return;
    }
    w.Mode = SideViewOf(w.Pane);
    // From quick view: the check list takes the place of the descriptor's text.
    w.Text2.visible = false;
    if (w.Focus == Control::Text2) {
        w.setFocus(w.Pane == 0 ? Control::List0 : Control::List1);
    }
    LayoutCategoryMode(w);
    w.List1[1 - w.Pane].visible = false;
    w.Command2.caption = category_texts::CloseCaption;
    w.Command1.caption = category_texts::SaveCaption;
    TickCategories(w);
}

}  // namespace

bool EditCategories(frmMain& w)
{
    const int contour = w.Contour();
    if (contour < contours::Bibles || contour > w.Combo1.count() - 3) {
        // Dictionaries, commentaries and the help entry have neither categories nor a language.
        w.refuse(NoCategoriesReason(w.Combo1, contour));
        return false;
    }
    if (IsCategoryEditing(w)) {
        // The list itself needs no module: only "categories.lst" changes.
        EditCategoryList(w);
        return false;
    }
    if (!HasSelectedModule(w)) {
        // The descriptor path would name no module folder.
        w.refuse(category_texts::NoModuleSelected);
        return false;
    }
    if (contour == contours::Bibles) {
        return EditLanguage(w);
    }
    if (!RefuseCutCategoryList(w)) {
        // The ticks of a module could be saved only from the names offered.
        StartCategoryEditing(w);
    }
    return false;
}

void SaveModuleCategories(frmMain& w)
{
    if (!HasSelectedModule(w)) {
        w.refuse(category_texts::NoModuleSelected);
        return;
    }
    std::string value;
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        if (item.checked) {
            value += item.text;
            value += '|';
        }
    }
    if (!value.empty()) {
        value.insert(value.begin(), '|');
    }
    const JournalScope journal(w.services.fs, w.RootPath,
                               category_texts::CategoriesDescription(SelectedModule(w)));
    if (!SetDescriptorKey(w, kCategoriesKey, value, {})) {
        WarnNotWritten(w, category_texts::CategoriesNotWritten,
                       category_texts::ModuleCategoriesTitle, DescriptorPath(w));
    }
}

}  // namespace vmu
