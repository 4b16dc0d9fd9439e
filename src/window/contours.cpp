/*
 * Recovers a category's name from the text of its Combo1 entry.
 */
#include "window/contours.h"

#include "library/text.h"

namespace vmu::contours {

std::string CategoryName(const ComboBox& combo, int contour)
{
    // An index outside the list, such as -1, gives an empty name.
    if (contour < 0 || contour >= combo.count()) {
        return {};
    }
    // Trimming removes the indent: "    История" gives "История".
    return std::string(text::trimBlanks(combo.entries[static_cast<std::size_t>(contour)]));
}

}  // namespace vmu::contours
