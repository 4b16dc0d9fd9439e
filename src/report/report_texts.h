#pragma once

namespace vmu::report_texts {

// Every text of the contents report that the user reads, exactly as shown.

inline constexpr const char* kBoxTitle = "Экспорт отчёта";
inline constexpr const char* kQuestion =
    "Хотите создать оглавление для всех книг модулей?\r\n"
    "(Нет - будет создано оглавление для файлового архива)";
/// The progress box while the page is made.
inline constexpr const char* kMaking = "Создаётся оглавление";
/// Between a section's contour and the item it is at, in the progress box.
inline constexpr const char* kAtItem = ": ";
/// Followed by the page's path.
inline constexpr const char* kWriteFailed = "Не удалось записать оглавление:\r\n";
/// Followed by the page's path and the reason, one a line: the page is written and whole.
inline constexpr const char* kOpenFailed = "Оглавление записано, но открыть его не удалось:\r\n";

}  // namespace vmu::report_texts
