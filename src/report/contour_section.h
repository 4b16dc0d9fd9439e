#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vmu {

class frmMain;

/// Told now and then how many of a section's items are done, of how many, and the item the
/// section is at (empty once it is done).
using SectionProgress =
    std::function<void(std::size_t done, std::size_t total, const std::string& item)>;

/// The file name of an item's zip archive as the archive-form page links it: the module's
/// folder name, or the dictionary's base name, in lower case, ".zip" appended.
std::string ArchiveFileName(std::string_view name);

/// The contents page's section of one contour: a heading and a paragraph for each item of
/// the installed list as it stands; empty text when that list is empty. AllBooks picks the
/// book form (links to every book) over the archive form (a link to each zip archive).
std::string ReportContour(const frmMain& w, int contour, bool AllBooks);

/// The same section, appended to the page being built.
void AppendContourSection(const frmMain& w, int contour, bool AllBooks, std::string& page,
                          const SectionProgress& progress = {});

}  // namespace vmu
