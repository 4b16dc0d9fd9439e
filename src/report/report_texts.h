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

/// The second question after the page for a file archive.
inline constexpr const char* kArchivesQuestion =
    "Записать рядом с оглавлением zip-архивы всех его модулей и словарей?";
/// The progress box while the archives are written; it names the item it is at.
inline constexpr const char* kPacking = "Записываются zip-архивы";
/// Followed by the names of the items, one a line.
inline constexpr const char* kArchivesFailed = "Не удалось записать zip-архивы:\r\n";
/// Followed by the number of archives written: those are whole, the rest were not written.
inline constexpr const char* kArchivesCancelled =
    "Запись архивов прервана. Уже записанные архивы целы и остаются рядом с оглавлением: ";

}  // namespace vmu::report_texts
