#pragma once

#include <string>

#include "window/controls.h"

namespace vmu {

/// Where the contours stand in Combo1. Only 0, 1 and 2 are fixed; the commentaries and the
/// help entry are found from the end, the categories between them.
namespace contours {

inline constexpr int Dictionaries = 0;
inline constexpr int Bibles = 1;
inline constexpr int OtherBooks = 2;

inline int Commentaries(const ComboBox& combo)
{
    return combo.count() - 2;
}
inline int Help(const ComboBox& combo)
{
    return combo.count() - 1;
}
/// "Вне категорий", right before the commentaries; only when categories exist.
inline int OutsideCategories(const ComboBox& combo)
{
    return combo.count() - 3;
}
inline bool HasCategories(const ComboBox& combo)
{
    return combo.count() > 5;
}
/// A contour of one category (3 up to the entry before "Вне категорий").
inline bool IsCategory(const ComboBox& combo, int contour)
{
    return HasCategories(combo) && contour >= 3 && contour < OutsideCategories(combo);
}
/// The category name of a category contour: its entry without leading and trailing blanks.
std::string CategoryName(const ComboBox& combo, int contour);

}  // namespace contours
}  // namespace vmu
