#pragma once

// Every text of launching and opening that the user sees or that is stored for the user.

namespace vmu::launch_texts {

// ---- The stored name of the host's executable ----
inline constexpr const char* kSettingApplication = "VMU";
inline constexpr const char* kSettingSection = "Common";
inline constexpr const char* kSettingKey = "ExeName";
/// Read when nothing is stored; names no file, so the first launch always asks.
inline constexpr const char* kNoExeName = "Tadada";
/// Offered in place of kNoExeName.
inline constexpr const char* kSuggestedExeName = "Velmora.exe";

// ---- The input box that asks for the executable ----
inline constexpr const char* kFindProgramTitle = "Поиск программы";
inline constexpr const char* kFindProgramPrompt =
    R"(Введите имя исполняемого (*.exe) файла "Велморы")";

// ---- Warnings ----
inline constexpr const char* kLaunchTitle = R"(Запуск "Велморы")";
/// Followed by the executable's path and the reason, one a line.
inline constexpr const char* kCannotStart = R"(Не удалось запустить "Велмору":)";
/// The reason when the host is a Windows program and this system has no wine to start it.
inline constexpr const char* kWineNeeded =
    R"("Велмора" — программа для Windows; чтобы запустить её здесь, нужен wine )"
    R"((sudo apt install wine).)";
/// Followed by the paths of the files that could not be written, one a line.
inline constexpr const char* kCannotRecord =
    R"(Не удалось записать выбранный модуль в файлы пользователя "Велморы":)";
/// Ends the message above; the host is started afterwards all the same.
inline constexpr const char* kCannotRecordConsequence =
    R"("Велмора" может открыться не на выбранном модуле.)";

// F7 reports a page or folder that did not open with the shell's own text
// (shell_texts::OpenFailed), the same as when the opener fails later.

}  // namespace vmu::launch_texts
