#pragma once

namespace vmu {

/// The captions the window's buttons and pane titles take in its modes.
namespace captions {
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
}  // namespace captions

}  // namespace vmu
