#include "categories/category_list.h"

#include <optional>

#include "categories/category_texts.h"
#include "categories/category_users.h"
#include "library/change_journal.h"
#include "library/code_page_1251.h"
#include "library/library_change.h"
#include "library/text.h"
#include "platform/i_dialogs.h"
#include "platform/path_join.h"
#include "window/frm_main.h"

namespace vmu {

std::string CategoryListPath(const frmMain& w)
{
    return JoinPath(w.RootPath, "categories.lst");
}

std::string CategoryListText(const CheckListBox& list)
{
    // Every name ends with a line break, the last one too: a list of a single name then still
    // splits into two pieces, and the gate of the category editing (which refuses a file of
    // exactly one piece) lets the user back in to add the next one.
    std::string text;
    for (const CheckListBox::Item& item : list.items) {
        text += item.text;
        text += "\r\n";
    }
    return text;
}

CategoryNames ReadCategoryNames(std::string_view bytes, std::size_t limit)
{
    // Blanks and line breaks are ASCII, the same bytes in the code page as in the text, so
    // the lines are cut and tested in the bytes, and only the names kept are converted.
    CategoryNames names;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find(text::kCrLf, start);
        const std::string_view line = bytes.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!text::trimBlanks(line).empty()) {
            if (names.offered.size() < limit) {
                names.offered.push_back(CodePage1251::decode(line));
            }
            ++names.total;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + text::kCrLf.size();
    }
    return names;
}

bool RefuseCutCategoryList(frmMain& w)
{
    if (w.CategoryNamesAtLoad <= kMaxCategoryNames) {
        return false;
    }
    w.services.dialogs.warning(
        category_texts::ListTooLongToChange(w.CategoryNamesAtLoad, kMaxCategoryNames),
        category_texts::ListTitle);
    return true;
}

const char* RefusedCategoryName(std::string_view name)
{
    // A "|" would be read back as two categories by every module that ticks the name, and a
    // line break would split it into two names in the file.
    if (name.find('|') != std::string_view::npos) {
        return category_texts::NameWithBar;
    }
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return category_texts::NameWithLineBreak;
    }
    return nullptr;
}

void EditCategoryList(frmMain& w)
{
    if (RefuseCutCategoryList(w)) {
        return;
    }
    const std::optional<std::string> answer = w.services.dialogs.inputBox(
        category_texts::ListPrompt, category_texts::ListTitle, category_texts::DeleteCommand);
    if (!answer || answer->empty()) {
        return;
    }
    CheckListBox& list = w.lstCheck;
    std::string description;
    if (*answer == category_texts::DeleteCommand) {
        if (list.current >= 0 && list.current < list.count()) {
            const std::string& name = list.items[static_cast<std::size_t>(list.current)].text;
            // The books that name the category keep it in their descriptors, where nothing
            // offers it any more: the user decides.
            if (const std::size_t books = CountBooksNamingCategory(w, name);
                books > 0 && w.services.dialogs.askYesNoCancel(
                                 category_texts::DeleteNamedCategory(name, books),
                                 category_texts::ListTitle) != IDialogs::Answer::Yes) {
                return;
            }
            description = category_texts::CategoryDeletedDescription(name);
            list.items.erase(list.items.begin() + list.current);
            // Nothing stays highlighted, so that a repeated confirmation deletes nothing more.
            list.current = -1;
        }
    } else {
        if (const char* refusal = RefusedCategoryName(*answer)) {
            w.services.dialogs.warning(refusal, category_texts::ListTitle);
            return;
        }
        // The new name takes the place of the highlighted entry, or goes at the end when none
        // is highlighted; it becomes the highlighted entry, unticked.
        const int at =
            list.current >= 0 && list.current < list.count() ? list.current : list.count();
        description = category_texts::CategoryAddedDescription(*answer);
        list.items.insert(list.items.begin() + at, CheckListBox::Item{*answer, false});
        list.current = at;
    }
    list.changed();
    const LibraryChange change(w.services.fs, w.RootPath);
    const JournalScope journal(w.services.fs, w.RootPath, description);
    if (!change.held()) {
        w.services.dialogs.warning(LibraryBusyText, category_texts::ListTitle);
    } else if (!w.files.RecordF(CategoryListPath(w), CategoryListText(list))) {
        w.services.dialogs.warning(category_texts::ListNotWritten, category_texts::ListTitle);
    }
}

}  // namespace vmu
