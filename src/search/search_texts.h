#pragma once

namespace vmu::search_texts {

/// Everything the title search shows the user.
inline constexpr const char* kTitle = "Поиск в заголовках";
inline constexpr const char* kPrompt =
    "Введите текст, который должен быть в заголовке искомого модуля. Поставьте в конце + для "
    "поиска только в активных модулях, - только в неактивных.";
/// Appended to the prompt while a single contour is chosen.
inline constexpr const char* kAllContoursHint =
    " Для поиска по всем контурам поставьте в конце запроса %.";
inline constexpr const char* kNothingFound = "Ничего не найдено";
/// The help entry of Combo1 while it holds results: this, then the query.
inline constexpr const char* kResultsEntryPrefix = "! ";

}  // namespace vmu::search_texts
