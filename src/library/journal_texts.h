#pragma once

#include <string>

namespace vmu {

/// The texts of undo and redo: the notes of what was done and the refusals.
namespace journal_texts {

inline constexpr const char* UndoTitle = "Отмена";
inline constexpr const char* NothingToUndo = "Отменять нечего";
inline constexpr const char* NothingToRedo = "Повторять нечего";
// Why Ctrl+Z and Ctrl+Shift+Z did nothing, shown where the info pane is.
inline constexpr const char* RefusedInHelp = "В справке отмена не действует";
inline constexpr const char* RefusedInView = "Отмена не действует в просмотре: закройте его (F10)";

/// After an undo: what was undone.
inline std::string Undone(const std::string& what)
{
    return "Отменено: " + what;
}

/// After a redo: what was done again.
inline std::string Redone(const std::string& what)
{
    return "Повторено: " + what;
}

/// A file of the change is no longer as the change left it: another program changed it.
inline std::string UndoRefused(const std::string& path)
{
    return "Отменить нельзя: файл " + path +
           " изменён после этого действия другой программой. Ничего не изменено.";
}

/// A file of the undone change is no longer as the undo left it.
inline std::string RedoRefused(const std::string& path)
{
    return "Повторить нельзя: файл " + path +
           " изменён после отмены другой программой. Ничего не изменено.";
}

/// The journal is there but could not be read.
inline std::string JournalUnreadable(const std::string& path)
{
    return "Не удалось прочитать журнал изменений " + path + ". Ничего не изменено.";
}

/// A step of the undo or redo could not be written; what it had done was taken back.
inline std::string UndoFailed(const std::string& path)
{
    return "Не удалось отменить: не удалось записать файл " + path + ". Файлы остались как были.";
}

inline std::string RedoFailed(const std::string& path)
{
    return "Не удалось повторить: не удалось записать файл " + path + ". Файлы остались как были.";
}

/// The undo or redo could be neither finished nor taken back: the tree is between the two
/// states.
inline std::string UndoLeftHalfway(const std::string& path)
{
    return "Отмена прервана: не удалось записать файл " + path +
           ", и вернуть прежнее состояние тоже не удалось. Проверьте файлы.";
}

inline std::string RedoLeftHalfway(const std::string& path)
{
    return "Повтор прерван: не удалось записать файл " + path +
           ", и вернуть прежнее состояние тоже не удалось. Проверьте файлы.";
}

}  // namespace journal_texts

}  // namespace vmu
