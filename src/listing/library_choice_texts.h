#pragma once

// Every text of choosing the library that the user sees or that is stored for the user.

#include <string>

namespace vmu::library_choice_texts {

// ---- The remembered libraries, stored beside the host's executable name ----
inline constexpr const char* kSettingApplication = "VMU";
inline constexpr const char* kSettingSection = "Common";
inline constexpr const char* kLibraryKey = "Library";
/// "Recent1" is the latest library, then "Recent2" and so on.
inline constexpr const char* kRecentKeyPrefix = "Recent";

// ---- The chooser ----
inline constexpr const char* kChooserTitle = "Библиотека Velmora";
/// The first start, when no library is known.
inline constexpr const char* kFirstStartText =
    "Менеджеру модулей нужна папка, в которой установлена Velmora (в ней лежат Velmora.exe, "
    "папка Dictionaries и папки модулей): выберите её, и в следующий раз она откроется сама.";
/// Ctrl+O.
inline constexpr const char* kAnotherLibraryText =
    "Выберите папку Velmora из недавних или другую папку.";
/// The remembered library is no longer there; followed by its path and kFirstStartText.
inline constexpr const char* kRememberedGone = "Прежней библиотеки больше нет:";

/// A chosen folder that does not look like a Velmora tree.
inline std::string NotATree(const std::string& folder)
{
    return "В папке\n" + folder +
           "\nне видно библиотеки Velmora: в ней нет ни папки Dictionaries или Commentaries, ни "
           "файла categories.lst, ни программы Velmora.exe, ни папок модулей с velmora.ini.\n\n"
           "Открыть её всё равно? «Нет» — выбрать другую папку.";
}

}  // namespace vmu::library_choice_texts
