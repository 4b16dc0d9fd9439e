#pragma once

#include <string>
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

/// The sort weights of a name's characters. Comparing two names' keys, and their exact texts
/// where the keys are equal, gives the order of NameLess; for sorting many names at once.
std::u32string NameSortKey(std::string_view name);

/// NameSortKey's weights written as bytes, appended to the key: the bytes of two names compare
/// (as unsigned bytes, as std::string compares) as their NameSortKey keys do. Most weights take
/// one byte, a Cyrillic letter's two.
void AppendNameSortBytes(std::string& key, std::string_view name);

}  // namespace vmu
