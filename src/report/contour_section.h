#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vmu {

class frmMain;
class ModulePieceSource;

/// Told now and then how many of a section's items are done, of how many, and the item the
/// section is at (empty once it is done).
using SectionProgress =
    std::function<void(std::size_t done, std::size_t total, const std::string& item)>;
/// Given the page built so far, now and then: takes its text away (to the file) and empties it.
using PageSpill = std::function<void(std::string& page)>;

/// The file name of an item's zip archive as the archive-form page links it: the module's
/// folder name, or the dictionary's base name, in lower case, ".zip" appended.
std::string ArchiveFileName(std::string_view name);

/// The contents page's section of one contour: a heading and a paragraph for each item of
/// the installed list as it stands; empty text when that list is empty. AllBooks picks the
/// book form (links to every book) over the archive form (a link to each zip archive).
/// The text is UTF-8.
std::string ReportContour(const frmMain& w, int contour, bool AllBooks);

/// The same section appended to the page being built, in code page 1251 bytes as the page is
/// stored. The modules' entries come from pieces when given, else from their installed
/// descriptors, each read once; spill, when given, takes the page's text whenever it has grown
/// to a chunk.
void AppendContourSection(const frmMain& w, int contour, bool AllBooks, std::string& page,
                          const SectionProgress& progress = {}, ModulePieceSource* pieces = nullptr,
                          const PageSpill& spill = {});

}  // namespace vmu
