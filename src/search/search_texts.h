#pragma once

#include <string>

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
/// The info pane after a query that found nothing was corrected into one that found something.
inline std::string CorrectedNote(const std::string& typed, const std::string& corrected)
{
    return "Ничего не найдено по запросу «" + typed + "»; показано найденное по «" + corrected +
           "».";
}

}  // namespace vmu::search_texts
