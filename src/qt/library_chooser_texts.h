#pragma once

// The texts of the library chooser's own controls.

namespace vmu::library_chooser_texts {

inline constexpr const char* kRecentTitle = "Недавние библиотеки:";
inline constexpr const char* kChooseFolder = "Выбрать папку…";
inline constexpr const char* kCancel = "Отмена";
/// The title of the system's folder chooser opened from the button.
inline constexpr const char* kFolderDialogTitle = "Папка Velmora";

}  // namespace vmu::library_chooser_texts
