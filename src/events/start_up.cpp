#include "events/start_up.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "categories/category_list.h"
#include "categories/category_texts.h"
#include "library/atomic_replace.h"
#include "library/library_change.h"
#include "library/text.h"
#include "listing/contour_listing.h"
#include "platform/i_dialogs.h"
#include "platform/i_file_system.h"
#include "platform/i_user_info.h"
#include "platform/path_join.h"
#include "window/captions.h"
#include "window/frm_main.h"
#include "window/window_caption.h"
#include "window/window_modes.h"

namespace vmu {

std::string UserNameFromBuffer(const std::string& buffer)
{
    const std::string_view trimmed = text::trimBlanks(buffer);
    const std::size_t nul = trimmed.find('\0');
    return std::string(nul == std::string_view::npos ? trimmed : trimmed.substr(0, nul));
}

bool LargeTextFromVersion(std::uint32_t platformId, std::uint32_t majorVersion)
{
    return platformId == 2 && majorVersion > 4;
}

namespace {

/// The folders that the program writes into besides the module folders, which are cleared
/// before each write into them.
std::vector<std::string> StartUpFolders(const frmMain& w)
{
    const std::string dictionaries = JoinPath(w.RootPath, "Dictionaries");
    return {w.RootPath, dictionaries, JoinPath(dictionaries, "Temp"),
            JoinPath(w.RootPath, "Commentaries"),
            JoinPath(JoinPath(w.RootPath, "users"), w.UserName)};
}

}  // namespace

bool MigrateCategoryListFile(frmMain& w)
{
    IFileSystem& fs = w.services.fs;
    const std::string oldName = JoinPath(w.RootPath, "cathegories.lst");
    const std::string newName = JoinPath(w.RootPath, "categories.lst");
    if (fs.isFile(oldName) && !fs.isFile(newName)) {
        if (!CopyFileAtomically(fs, oldName, newName)) {
            // The old file is the only copy of the list: it stays until it can be carried over.
            return false;
        }
        if (!fs.removeFile(oldName)) {
            // The list would stand under both names: the copy goes again, so that the old file
            // stays the one list and the next start tries once more.
            return !fs.removeFile(newName);
        }
        return true;
    }
    // Without a new file the old one is either missing or one a directory search does not
    // show (hidden or system), and then it still holds the only copy of the list.
    if (fs.isFile(newName)) {
        fs.removeFile(oldName);
    }
    return true;
}

void StartUp(frmMain& w)
{
    w.Caption = WindowCaption(w.RootPath);
    w.UserName = UserNameFromBuffer(w.services.user.userName());
    bool migrated = true;
    {
        // Taking the lock clears what a program killed in the middle of a change left; the
        // migration is a change of its own. When another program is changing the library
        // just now, it clears up after itself and the migration waits for the next start.
        const LibraryChange change(w.services.fs, w.RootPath, 0);
        if (change.held()) {
            // And what a killed program left where no lock knew of it.
            for (const std::string& folder : StartUpFolders(w)) {
                w.services.fs.removeStaleTemporaries(folder);
            }
            migrated = MigrateCategoryListFile(w);
        } else {
            migrated = w.services.fs.isFile(JoinPath(w.RootPath, "categories.lst")) ||
                       !w.services.fs.isFile(JoinPath(w.RootPath, "cathegories.lst"));
        }
    }

    // A list that could not be carried over to its new name is still read from the old one,
    // so that its categories stay offered.
    CategoryNames names = ReadCategoryNames(
        w.files.ReadBytes(JoinPath(w.RootPath, migrated ? "categories.lst" : "cathegories.lst")));
    // Both lists are built whole and put in at once: one insertion per name at the front
    // would move every name inserted before it.
    std::vector<std::string> contourEntries;
    std::vector<CheckListBox::Item> checkItems;
    contourEntries.reserve(names.offered.size());
    checkItems.reserve(names.offered.size());
    for (std::string& name : names.offered) {
        contourEntries.push_back(contour_entries::CategoryIndent + name);
        checkItems.push_back(CheckListBox::Item{std::move(name), false});
    }
    w.Combo1.insert(3, std::move(contourEntries));
    w.lstCheck.items.insert(w.lstCheck.items.begin(), std::make_move_iterator(checkItems.begin()),
                            std::make_move_iterator(checkItems.end()));
    w.lstCheck.changed();
    if (w.Combo1.count() > 5) {
        w.Combo1.insert(w.Combo1.count() - 2, contour_entries::OutsideCategories);
    }
    w.CategoryNamesAtLoad = names.total;
    if (names.total > kMaxCategoryNames) {
        // The file stays as it is; its editing in the window is refused.
        w.services.dialogs.warning(category_texts::ListCut(names.total, kMaxCategoryNames),
                                   category_texts::ListTitle);
    }

    w.selectContour(0);
    ShowCounts(w);
    w.Ready = true;
    w.Mode = WindowMode::Normal;
}

void StartUpOn(frmMain& w, std::string root)
{
    w.resetForLibrary(std::move(root));
    StartUp(w);
    // As at the first show: the installed list takes the focus, which makes it the active
    // pane and fills the info pane; through no control, so that it gets the focus afresh
    // when it had it already.
    w.setFocus(Control::None);
    w.setFocus(Control::List0);
}

}  // namespace vmu
