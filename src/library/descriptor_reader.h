#pragma once

#include <string>
#include <string_view>

namespace vmu {

class TextFiles;

/// The file name of a module folder's descriptor: "velmora.ini" while the module is
/// installed, "velmora" while it is in reserve. Moving a module renames the one into the other.
std::string_view DescriptorFileName(bool installed);

/// The text of a module folder's descriptor: kind 0 the installed "velmora.ini", kind 1 the
/// reserve "velmora"; any other kind gives empty text. An obsolete category line is repaired
/// on the way, also on disk. A descriptor beyond the read limit gives its start in whole
/// lines, unrepaired, and sets cut.
std::string ReadDescriptor(const TextFiles& files, const std::string& folder, int kind,
                           bool* cut = nullptr);

/// ReadDescriptor in the code page bytes stored on disk, for the listing, whose tests look
/// only for ASCII: the same text, the obsolete category line repaired the same way, but not
/// converted to UTF-8.
std::string ReadDescriptorBytes(const TextFiles& files, const std::string& folder, int kind);

/// Rewrites the first obsolete "Cathegories" line of a descriptor text into a "Categories" line
/// and stores the result at the path; a text without one is returned unchanged and nothing
/// is written.
std::string FixCategoriesKey(const TextFiles& files, const std::string& text,
                             const std::string& path);

}  // namespace vmu
