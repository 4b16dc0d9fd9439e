#pragma once

namespace vmu {

/// The captions the window's buttons and pane titles take in its modes.
namespace captions {
/// The window's title, followed by the library's folder name.
inline constexpr const char* ProgramTitle = "Менеджер модулей";
inline constexpr const char* TitleSeparator = " — ";
inline constexpr const char* MoveToReserve = "Перенести (F6) >>";
inline constexpr const char* MoveToInstalled = "<< Перенести (F6)";
inline constexpr const char* MoveAsCreated = "Перенести (F6)";
inline constexpr const char* Close = "Закрыть (F10)";
inline constexpr const char* Save = "Сохранить (Enter)";
inline constexpr const char* Quit = "Выйти";
inline constexpr const char* QuickViewTitle = "Просмотр";
inline constexpr const char* CategoriesTitle = "Категории";
inline constexpr const char* Installed = "Установлено: ";
inline constexpr const char* Reserve = "Резерв: ";
/// Around the number of marked entries after a title's count: short, so that the title fits
/// at the window's least width (the info pane says "Отмечено: N" in words).
inline constexpr const char* MarkedInTitleBefore = " (";
inline constexpr const char* MarkedInTitleAfter = ")";
}  // namespace captions

/// The names a screen reader gives the controls that carry no caption of their own.
namespace accessible_names {
inline constexpr const char* Contour = "Контур";
inline constexpr const char* InfoPane = "Сведения о модуле";
inline constexpr const char* HelpText = "Справка";
inline constexpr const char* Splitter = "Граница между списками";
}  // namespace accessible_names

/// The entries the window itself puts into Combo1: the fixed contours and the help entry at
/// the start, and, once categories are listed, the contour of the other books outside every
/// category, indented as a category's entry is.
namespace contour_entries {
inline constexpr const char* Dictionaries = "Словари";
inline constexpr const char* Bibles = "Библии";
inline constexpr const char* OtherBooks = "Другие книги";
inline constexpr const char* Commentaries = "Комментарии";
inline constexpr const char* Help = "? Справка";
/// Before a category's name in its entry.
inline constexpr const char* CategoryIndent = "    ";
inline constexpr const char* OutsideCategories = "    Вне категорий";
}  // namespace contour_entries

}  // namespace vmu
