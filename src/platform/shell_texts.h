#pragma once

#include <string>

// Every text of the shell that the user reads: why a program did not start or a document did
// not open.

namespace vmu::shell_texts {

// ---- Reasons, each a phrase that follows the path ----
inline constexpr const char* kNoSuchFile = "нет такого файла";
inline constexpr const char* kNotAllowedToRun = "нет прав на запуск";
inline constexpr const char* kNotAProgram = "файл не является программой для этой системы";
inline constexpr const char* kAccessDenied = "нет доступа к файлу";
inline constexpr const char* kIsAFolder = "это папка, а не программа";
inline constexpr const char* kFileBusy = "файл сейчас открыт для записи";
inline constexpr const char* kOutOfMemory = "не хватает памяти";
inline constexpr const char* kNoAssociation = "нет программы, которая открывает такие файлы";
inline constexpr const char* kDesktopRefused = "система не смогла его открыть";
inline constexpr const char* kOpenerCrashed = "программа открытия завершилась аварийно";

/// A bare program name that none of the folders of PATH holds.
inline std::string ProgramNotOnPath(const std::string& program)
{
    return "программа " + program + " не найдена ни в одной папке PATH";
}

/// The working folder is not there.
inline std::string WorkingFolderMissing(const std::string& folder)
{
    return "нет рабочей папки " + folder;
}

/// The working folder could not be entered, for the reason given.
inline std::string NoWorkingFolder(const std::string& folder, const std::string& reason)
{
    return "нет доступа к рабочей папке " + folder + " (" + reason + ")";
}

/// An opener that ended with an error and said nothing on its error output.
inline std::string OpenerExitCode(const std::string& opener, int code)
{
    return opener + " завершилась с кодом " + std::to_string(code);
}

/// A system error without a text of ours, by its number and the system's own text.
inline std::string SystemError(int code, const std::string& text)
{
    return text.empty() ? "системная ошибка " + std::to_string(code)
                        : text + " (ошибка " + std::to_string(code) + ")";
}

/// The line of a message that gives the reason.
inline std::string ReasonLine(const std::string& reason)
{
    return "Причина: " + reason;
}

// ---- A document or folder that did not open, at once or when its opener ended ----
inline constexpr const char* kOpenTitle = "Открытие";

/// A document or folder that its handler did not open.
inline std::string OpenFailed(const std::string& path, const std::string& reason)
{
    return "Не удалось открыть:\n" + path + "\n" + ReasonLine(reason);
}

}  // namespace vmu::shell_texts
