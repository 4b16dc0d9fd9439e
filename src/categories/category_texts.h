#pragma once

#include <cstddef>
#include <string>

#include "window/captions.h"

/// Every text the category list, the module categories and the language entry show the user.
namespace vmu::category_texts {

// The input box of the category list.
inline constexpr const char* ListTitle = "Список категорий";
inline constexpr const char* ListPrompt =
    "Укажите название новой категории\r\n\r\n!Delete! - удалить выделенную";
/// The answer that deletes the highlighted category instead of adding one; also pre-filled.
inline constexpr const char* DeleteCommand = "!Delete!";

// The input box of a Bible's language.
inline constexpr const char* LanguagePrompt = "Укажите язык модуля";
inline constexpr const char* LanguageTitle = "Библейские модули";

// The buttons while the category editing is shown.
inline constexpr const char* SaveCaption = captions::Save;
inline constexpr const char* CloseCaption = captions::Close;

// Why F8 or the saving of the ticks did nothing, shown for a moment where the info pane is.
inline constexpr const char* NoCategoriesForDictionaries = "У словарей нет категорий";
inline constexpr const char* NoCategoriesForCommentaries = "У комментариев нет категорий";
inline constexpr const char* NoCategoriesInHelp = "В справке нет категорий";
inline constexpr const char* NoModuleSelected = "Не выбран модуль";
/// categories.lst is one line without a line break.
inline constexpr const char* CategoryListWithoutLineBreak = "В списке категорий нет конца строки";

// What the undo calls the changes of this subsystem in its notes.
inline std::string LanguageDescription(const std::string& module)
{
    return "язык «" + module + "»";
}

inline std::string CategoriesDescription(const std::string& module)
{
    return "категории «" + module + "»";
}

inline std::string CategoryAddedDescription(const std::string& name)
{
    return "добавление категории «" + name + "»";
}

inline std::string CategoryDeletedDescription(const std::string& name)
{
    return "удаление категории «" + name + "»";
}

// Warnings.
inline constexpr const char* ModuleCategoriesTitle = "Категории";
inline constexpr const char* NameWithBar =
    "Название категории не может содержать знак «|»: этим знаком разделяются категории "
    "в описании модуля.\r\n\r\nСписок категорий не изменён.";
inline constexpr const char* NameWithLineBreak =
    "Название категории не может содержать перевод строки.\r\n\r\nСписок категорий не изменён.";
inline constexpr const char* ListNotWritten =
    "Не удалось записать файл categories.lst: файл не изменён.\r\n\r\n"
    "Изменённый список категорий действует только до закрытия программы.";
/// A count of names as the warnings write it, the thousands set apart by a blank: "10 000".
inline std::string NameCount(std::size_t n)
{
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, " ");
    }
    return digits;
}
/// At the load, for a list of more names than the window offers.
inline std::string ListCut(std::size_t total, std::size_t offered)
{
    return "Названий категорий в файле categories.lst: " + NameCount(total) +
           ". Показаны только первые " + NameCount(offered) +
           ".\r\n\r\nФайл не изменён. Пока список так длинен, категории в программе не "
           "изменяются: сократите его в текстовом редакторе.";
}
/// F8 on the list or a module's categories while the list is offered only in part.
inline std::string ListTooLongToChange(std::size_t total, std::size_t offered)
{
    return "Список категорий слишком длинный: названий в файле categories.lst " + NameCount(total) +
           ", показаны только первые " + NameCount(offered) +
           ". Изменить список или категории модуля здесь нельзя, не потеряв остальные "
           "названия.\r\n\r\nСократите файл categories.lst в текстовом редакторе.";
}
/// Asked before a category that books still name is deleted from the list.
inline std::string DeleteNamedCategory(const std::string& name, std::size_t books)
{
    return "Категория «" + name + "» указана в описании модулей: " + NameCount(books) +
           ".\r\n\r\nУдалить её из списка категорий? Описания модулей не изменятся.";
}
inline constexpr const char* LanguageWithLineBreak =
    "Язык модуля не может содержать перевод строки.\r\n\r\nОписание модуля не изменено.";
/// Followed by the descriptor's path and DescriptorUnchanged.
inline constexpr const char* CategoriesNotWritten = "Не удалось записать категории модуля в файл:";
inline constexpr const char* LanguageNotWritten = "Не удалось записать язык модуля в файл:";
/// Followed by the descriptor's path and DescriptorUnchanged: a descriptor beyond the read
/// limit, which would be written back from its start only.
inline constexpr const char* DescriptorTooLarge =
    "Файл описания модуля слишком велик, чтобы изменить его здесь:";
inline constexpr const char* DescriptorUnchanged = "Файл не изменён.";

}  // namespace vmu::category_texts
