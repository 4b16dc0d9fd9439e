#pragma once


namespace vmu {

class frmMain;

/// F8 while the category list is shown: adds a category to "categories.lst" or deletes the
/// highlighted one.
void EditCategoryList(frmMain& w);

}  // namespace vmu
