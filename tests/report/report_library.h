#pragma once

#include <string>
#include <vector>

#include "support/test_window.h"

namespace vmu::test {

/// One book of a module: its "PathName", "FullName" and "ShortName" lines, in that order.
struct Book {
    std::string path;
    std::string fullName;
    std::string shortName;
};

/// A descriptor text: the header lines as given, then each book's three lines.
inline std::string DescriptorText(const std::string& header, const std::vector<Book>& books)
{
    std::string text = header;
    for (const Book& book : books) {
        text += "PathName = " + book.path + "\r\n";
        text += "FullName = " + book.fullName + "\r\n";
        text += "ShortName = " + book.shortName + "\r\n";
    }
    return text;
}

/// The header of a Bible with both testaments.
inline std::string BibleHeader(const std::string& title, int books,
                               const std::string& language = {})
{
    std::string text = "BibleName = " + title +
                       "\r\nBible = Y\r\nOldTestament = Y\r\nNewTestament = Y\r\n"
                       "Apocrypha = N\r\n";
    if (!language.empty()) {
        text += "// Language = " + language + "\r\n";
    }
    return text + "BookQty = " + std::to_string(books) + "\r\n";
}

/// The header of a book that is not a Bible, with its category line when given.
inline std::string BookHeader(const std::string& title, int books, const std::string& language = {},
                              const std::string& categories = {})
{
    std::string text = "BibleName = " + title +
                       "\r\nBible = N\r\nOldTestament = N\r\nNewTestament = N\r\n"
                       "Apocrypha = N\r\n";
    if (!categories.empty()) {
        text += "Categories = " + categories + "\r\n";
    }
    if (!language.empty()) {
        text += "// Language = " + language + "\r\n";
    }
    return text + "BookQty = " + std::to_string(books) + "\r\n";
}

/// A small library with every kind of item: two installed dictionaries and a reserve one, an
/// installed and a reserve Bible, two other books (one in the category "Толкования", one in
/// none) and a commentary. With categories, the category list names "Толкования" and "Пустая"
/// (a category no module is in).
inline void BuildSmallLibrary(TestWindow& t, bool withCategories)
{
    t.dictionary("Names.idx", "Bible names", 3);
    t.dictionary("Strong.idx", "Стронг", 1);
    t.dictionary("Old.idx", "Старый", 2, false);
    t.module("RST",
             DescriptorText(BibleHeader("Синодальный перевод", 2, "Русский"),
                            {{"01_gen.htm", "Бытие", "Быт Бт"}, {"02_exo.htm", "Исход", "Исх"}}));
    t.module(
        "KJV",
        DescriptorText(BibleHeader("King James", 66, "English"), {{"gen.htm", "Genesis", "Gen"}}),
        false);
    t.module("Lopukhin", DescriptorText(BookHeader("Толковая Библия", 1, {}, "|Толкования|"),
                                        {{"0.intro.htm", "Вступление", "Вст"},
                                         {"book.htm", "Толковая Библия", "ТБ"}}));
    t.module("Hymns",
             DescriptorText(BookHeader("Гимны", 1), {{"hymns.htm", "Сборник гимнов", "Гимн"}}));
    t.module("Commentaries/Matthew",
             DescriptorText(BookHeader("Комментарий на Матфея", 1, "Русский"),
                            {{"mt.htm", "Матфей", "Мф"}}));
    if (withCategories) {
        t.tree.text("categories.lst", "Толкования\r\nПустая\r\n");
    }
}

}  // namespace vmu::test
