#pragma once

#include <string_view>

namespace vmu {

/// The one order of names in the lists, the search results and the report: alphabetical,
/// letter case ignored, Latin and Cyrillic alike (Ё with Е); names equal but for letter case
/// keep a fixed order by their exact text.
struct NameLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

/// Compares two names in that order: negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace vmu
