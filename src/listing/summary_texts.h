#pragma once

namespace vmu {

/// The texts of a module's or a dictionary's one-line summary: the info pane, the command
/// line's info and the contents page.
namespace texts {

inline constexpr const char* NoData = "Нет данных";

/// Noun forms after a number: words (articles of a dictionary) and books.
inline constexpr const char* WordsMany = "слов";
inline constexpr const char* WordOne = "слово";
inline constexpr const char* WordsFew = "слова";
inline constexpr const char* BooksMany = "книг";
inline constexpr const char* BookOne = "книга";
inline constexpr const char* BooksFew = "книги";

inline constexpr const char* OldTestament = "ВЗ, ";
inline constexpr const char* NewTestament = "НЗ, ";
inline constexpr const char* Apocrypha = "НК, ";

}  // namespace texts

}  // namespace vmu
