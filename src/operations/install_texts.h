#pragma once

#include <string>

namespace vmu::texts {

// The installation from archives, as the window shows it.

inline constexpr const char* InstallTitle = "Установка";
inline constexpr const char* InstallChooserTitle = "Установить из архива";
inline constexpr const char* InstallChooserFilter = "Архивы zip (*.zip *.ZIP)";
/// Ctrl+I or a drop during category editing, shown for a moment where the info pane is.
inline constexpr const char* InstallRefusedInCategoryEditing =
    "Во время правки категорий установка недоступна";
inline std::string InstallRefused(const std::string& archive, const std::string& reason)
{
    return "Архив " + archive + " не установлен: " + reason + ".";
}
inline std::string InstallFailed(const std::string& archive, const std::string& target)
{
    return "Архив " + archive + " не установлен: не удалось записать " + target +
           ". Библиотека осталась прежней.";
}
inline std::string InstallReplaceQuestion(const std::string& entry)
{
    return "«" + entry + "» уже есть в библиотеке. Заменить его содержимым архива?";
}
inline std::string InstallLeftOver(const std::string& path)
{
    return "Установлено, но прежнюю копию не удалось удалить: " + path;
}

}  // namespace vmu::texts
