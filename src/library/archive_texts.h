/*
 * Builds the Russian sentences that tell a user why an archive cannot be installed. A reason that
 * needs no detail is a constant; one that concerns a certain file or folder is a function that
 * joins the name into a fixed sentence. Names go in exactly as given, with no check or shortening,
 * so the caller must pass them ready to show and in the same encoding as the literals here.
 */
#pragma once

#include <string>

namespace vmu::texts {

// Why an archive is not installed, as the window and the command line show it.

inline std::string ArchiveBadName(const std::string& name)
{
    return "в архиве есть файл с недопустимым именем: " + name;
}
inline std::string ArchiveAbsoluteName(const std::string& name)
{
    return "в архиве есть файл с абсолютным путём: " + name;
}
inline std::string ArchiveEscapingName(const std::string& name)
{
    return "в архиве есть файл с «..» в пути: " + name;
}
inline std::string ArchiveDriveName(const std::string& name)
{
    return "в архиве есть файл с буквой диска в пути: " + name;
}
inline std::string ArchiveDeviceName(const std::string& name)
{
    return "в архиве есть файл с именем устройства: " + name;
}
inline std::string ArchiveSymlink(const std::string& name)
{
    return "в архиве есть символическая ссылка: " + name;
}
inline std::string ArchiveEncrypted(const std::string& name)
{
    return "в архиве есть зашифрованный файл: " + name;
}
inline std::string ArchiveDuplicateName(const std::string& name)
{
    return "в архиве дважды есть файл " + name;
}
// Inline constants give the whole program one definition of each pointer, however many sources
// include the header, and need no string built at startup.
inline constexpr const char* ArchiveTooManyEntries = "в архиве слишком много файлов";
inline constexpr const char* ArchiveTooLarge = "распакованный архив слишком велик";
inline std::string ArchiveBomb(const std::string& name)
{
    return "файл " + name + " сжат неправдоподобно сильно (похоже на «zip-бомбу»)";
}
inline constexpr const char* ArchiveTwoModules = "в архиве больше одного модуля";
inline constexpr const char* ArchiveTwoDictionaries = "в архиве больше одного словаря";
inline constexpr const char* ArchiveNoDescriptor =
    "в архиве нет ни модуля (описания velmora.ini или velmora), ни словаря (файла .idx)";
inline std::string ArchiveOutsideItem(const std::string& name)
{
    return "файл " + name + " лежит вне модуля или словаря";
}
// The extension is added here, so the name comes without it: "abc" gives "в словаре нет файла
// abc.htm".
inline std::string ArchiveNoDictionaryPage(const std::string& name)
{
    return "в словаре нет файла " + name + ".htm";
}
inline std::string ArchiveLibraryFolder(const std::string& name)
{
    return "«" + name + "» - папка самой библиотеки, модуль так называться не может";
}
inline std::string ArchiveNotAModuleInTheWay(const std::string& name)
{
    return "в библиотеке уже есть папка «" + name + "», и это не модуль";
}
inline constexpr const char* ArchiveEmpty = "архив пуст";
inline constexpr const char* ArchiveUnreadable = "это не архив zip, или он повреждён";
// One sentence covers both a file that cannot be read and one whose checksum differs, so the
// caller need not tell them apart.
inline std::string ArchiveDamaged(const std::string& name)
{
    return "архив повреждён: файл " + name + " не читается или не сходится его контрольная сумма";
}
inline constexpr const char* ArchivesUnsupported = "Установка из архивов в этой сборке недоступна";

}  // namespace vmu::texts
