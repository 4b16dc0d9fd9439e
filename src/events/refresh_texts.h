#pragma once

// The texts of listing the shown contour again.

namespace vmu::refresh_texts {

/// Ctrl+R under the help entry: the help text lists nothing.
inline constexpr const char* HelpListsNothing = "Справку обновлять не нужно: в ней нет списков";
/// Ctrl+R over the title search results, which a new listing would not find again.
inline constexpr const char* SearchResultsStay =
    "Результаты поиска не обновляются: повторите поиск (F11)";
/// Ctrl+R in category editing, whose unsaved ticks a new listing would drop.
inline constexpr const char* NotWhileEditingCategories =
    "Во время правки категорий список не обновляется: закройте её (F10)";

}  // namespace vmu::refresh_texts
