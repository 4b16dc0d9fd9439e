#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vmu {

class frmMain;
struct CheckListBox;

/// The most category names the window offers. A longer list is offered as far as this, and
/// cannot be changed in the window (saving what it offers would drop the rest).
inline constexpr std::size_t kMaxCategoryNames = 10000;

/// The names of a category list file.
struct CategoryNames {
    /// The first names (at most the limit), in file order, converted to UTF-8.
    std::vector<std::string> offered;
    /// How many names the file holds.
    std::size_t total = 0;
};

/// The names of "categories.lst" from its bytes as stored (code page 1251): every line that
/// is not empty or blanks only, as it stands, in file order; only those offered are converted.
CategoryNames ReadCategoryNames(std::string_view bytes, std::size_t limit = kMaxCategoryNames);

/// Whether the category list was too long to offer whole, and so must not be changed in the
/// window; warns when it was.
bool RefuseCutCategoryList(frmMain& w);

/// F8 while the category list is shown: adds a category to "categories.lst" or deletes the
/// highlighted one.
void EditCategoryList(frmMain& w);

/// Where the host-wide category list lives: "categories.lst" in the root folder.
std::string CategoryListPath(const frmMain& w);

/// The text "categories.lst" is written with: every entry ended by CR LF, in list order.
std::string CategoryListText(const CheckListBox& list);

/// Why a name cannot be a category (a warning text), or nothing when it can.
const char* RefusedCategoryName(std::string_view name);

}  // namespace vmu
