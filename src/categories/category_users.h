#pragma once

#include <cstddef>
#include <string>

namespace vmu {

class frmMain;

/// How many other books, installed or in reserve, name the category on their descriptor's
/// Categories line: the books its contour lists.
std::size_t CountBooksNamingCategory(frmMain& w, const std::string& name);

}  // namespace vmu
