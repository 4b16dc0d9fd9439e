#pragma once

#include <optional>
#include <string_view>

namespace vmu {

/// What the contours, the title search and the repair of the obsolete category line ask of a
/// descriptor, found in one pass over its bytes. Every pattern is ASCII, which code page 1251
/// and UTF-8 store alike, so the facts are the same on the stored bytes and on the text.
struct DescriptorFacts {
    /// A "\r\nBIBLE=Y\r\n" line as text::containsBlankFreeUpper finds it: letters in any
    /// case, spaces between its characters skipped.
    bool bibleYes = false;
    /// The same for "\r\nBIBLE=N\r\n".
    bool bibleNo = false;
    /// A "\r\nCATHEGORIES=" or a "\r\nCATEGORIES=" line, found the same way.
    bool categoriesLine = false;
    /// The obsolete "\r\nCathegories" line (exactly so) that the reading repairs.
    bool obsoleteLine = false;
    /// From the first "|" to the last, both included; empty when there are fewer than two.
    /// Every "|name|" of the descriptor lies within it, so a category is looked for here.
    std::string_view bars;
    /// The title as the title search takes it (SearchTitleOf).
    std::optional<std::string_view> title;
};

/// The facts of a descriptor. The views point into the bytes.
DescriptorFacts ScanDescriptor(std::string_view bytes);

/// The title a search looks at: from the first line that begins with "BibleName" (any letter
/// case), the text between the first and the next "=", trimmed of blanks; the whole line
/// when it holds no "=". Nothing for a descriptor without such a line.
std::optional<std::string_view> DescriptorTitle(std::string_view descriptor);

}  // namespace vmu
