#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vmu {

/// The one order of names in the lists, the search results and the report: alphabetical,
/// letter case ignored, Latin and Cyrillic alike (Ё with Е); names equal but for letter case
/// keep a fixed order by their exact text.
struct NameLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

/// Compares two names in that order: negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b);

/// A key whose byte order is the order of CompareNames up to names that differ only in letter
/// case: keys equal, the names' exact texts decide. Sorting many names by keys made once
/// spares decoding each name again at every comparison.
std::string NameSortKey(std::string_view name);

/// Sorts names in the order of NameLess.
void SortNames(std::vector<std::string>& names);

}  // namespace vmu
