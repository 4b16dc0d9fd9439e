#pragma once

#include <cstddef>
#include <string>

#include "platform/shell_texts.h"

namespace vmu {

/// Every text the module operations show: the info pane, the quick view and the warnings of
/// the move and the editing command.
namespace texts {

/// What follows the cut of a descriptor too long for the side pane.
inline constexpr const char* QuickViewCut = "...\r\n\r\nНажмите F4 для полного просмотра";
/// After the start of a descriptor too large to be read whole, in the view and the info pane.
inline constexpr const char* DescriptorCut =
    "\r\n\r\nФайл описания модуля слишком велик: показано только его начало.";
inline constexpr const char* InfoDescriptorCut = " (файл описания слишком велик: прочитано начало)";

inline constexpr const char* MoveTitle = "Перенос";

// Why F6 moved nothing, shown for a moment where the info pane is.
inline constexpr const char* MoveRefusedInHelp = "F6 в справке не переносит";
inline constexpr const char* MoveRefusedEmptyList = "Список пуст: переносить нечего";
inline constexpr const char* MoveRefusedNothingSelected = "Ничего не выбрано";
/// The entry is left over under the help entry and names no item.
inline constexpr const char* MoveRefusedNoItem = "Эта запись не переносится: выберите контур";
inline constexpr const char* EditTitle = "Редактирование";

/// What the undo calls a move in its notes.
inline std::string MoveDescription(const std::string& item, bool toReserve)
{
    return "перенос «" + item + (toReserve ? "» в резерв" : "» в установленные");
}

/// What the undo calls a move of several marked items made as one operation.
inline std::string MoveMarkedDescription(std::size_t count, bool toReserve)
{
    return "перенос отмеченных (" + std::to_string(count) +
           (toReserve ? ") в резерв" : ") в установленные");
}

// Why Insert or Ctrl+A marked nothing.
inline constexpr const char* MarkRefusedInHelp = "В справке отмечать нечего";
inline constexpr const char* MarkRefusedInView =
    "При просмотре и правке категорий не отмечают: F10 закрывает их";
inline constexpr const char* MarkRefusedEmptyList = "Список пуст: отмечать нечего";
inline constexpr const char* MarkRefusedNoItem = "Эта запись не отмечается: выберите контур";

/// The first line of the info pane while entries of the list are marked.
inline std::string MarkedInInfo(int count)
{
    return "Отмечено: " + std::to_string(count);
}

/// The one warning after a move of several marked items, some of which did not move: how
/// many did not, then each one's own warning on a line of its own.
inline std::string MarkedMoveFailed(int failed, int marked, const std::string& reasons)
{
    const std::string head =
        failed == marked ? "Ни один из отмеченных (" + std::to_string(marked) + ") не перенесён."
                         : "Не перенесено " + std::to_string(failed) + " из " +
                               std::to_string(marked) + ", остальные перенесены.";
    return head + "\r\n\r\n" + reasons;
}

/// The item's file was not found where the list says it is.
inline std::string MoveSourceMissing(const std::string& item, const std::string& source)
{
    return "Не удалось перенести «" + item + "»: файл " + source +
           " не найден. Выберите контур заново, чтобы обновить списки.";
}

/// The item could not be written to its new place; nothing was changed.
inline std::string MoveCopyFailed(const std::string& item, const std::string& target)
{
    return "Не удалось перенести «" + item + "»: не удалось записать файл " + target +
           ". Файлы остались как были.";
}

/// The item could not be written to its new place, and the unfinished copy could not be
/// removed either.
inline std::string MoveCopyFailedTemporaryLeft(const std::string& item, const std::string& target,
                                               const std::string& temporary)
{
    return "Не удалось перенести «" + item + "»: не удалось записать файл " + target +
           ". Прежние файлы целы, но не удалось удалить временный файл " + temporary + ".";
}

/// The item was copied but its old file could not be deleted; the copy was taken back.
inline std::string MoveSourceKept(const std::string& item, const std::string& source)
{
    return "Не удалось перенести «" + item + "»: не удалось удалить файл " + source +
           ". Файлы остались как были.";
}

/// The old file could not be deleted and the copy could not be taken back either.
inline std::string MoveLeftInBothPlaces(const std::string& item, const std::string& source,
                                        const std::string& target)
{
    return "Не удалось перенести «" + item + "»: не удалось удалить файл " + source +
           ", а его копия осталась в файле " + target + ". Проверьте эти файлы.";
}

/// The text editor (or the default handler of the file) could not be started, for the
/// reason given.
inline std::string EditFailed(const std::string& path, const std::string& reason)
{
    return "Не удалось открыть файл " + path + " в текстовом редакторе.\n" +
           shell_texts::ReasonLine(reason);
}

}  // namespace texts
}  // namespace vmu
