#pragma once

#include <string>
#include <string_view>

namespace vmu {

class frmMain;
struct CheckListBox;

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
