#pragma once

#include <string>

#include "report_library.h"

namespace vmu::test {

/// A library that holds every case the contents page treats apart: a module in two
/// categories, a commentary, dictionaries (one without a title), names with & < > " ' and
/// Cyrillic, characters outside code page 1251 in a folder name, a "0." book whose skip state
/// reaches into the next module, a name before any "PathName", a non-ASCII book file name, an
/// obsolete "Cathegories" line, an empty installed descriptor with a reserve one, a module in
/// no contour. With categories, the list names "A & <B>", "Толкования" and "Пустая".
inline void BuildGoldenLibrary(TestWindow& t, bool withCategories)
{
    t.dictionary("Names.idx", "Bible <names> & \"co\"", 3);
    t.dictionary("Стронг.idx", "Стронг 'греческий'", 1);
    t.dictionary("Untitled.idx", "", 5);
    t.dictionary("Old.idx", "Старый", 2, false);
    t.module("RST", "ShortName = Вступ Вс\r\n" +
                        DescriptorText(BibleHeader("Синодальный <перевод>", 2, "Русский & др."),
                                       {{"01_gen.htm", "Бытие", "Быт Бт"},
                                        {"0.skip.htm", "Пропуск", "Пр"},
                                        {"02_exo.htm", "Исход", "Исх"}}));
    t.module("NT", "BibleName = Новый Завет\r\nBible = Y\r\nNewTestament = Y\r\nBookQty = 27\r\n" +
                       DescriptorText("", {{"mt.htm", "Матфей", "Мф"}}));
    t.module(
        "KJV",
        DescriptorText(BibleHeader("King James", 66, "English"), {{"gen.htm", "Genesis", "Gen"}}),
        false);
    t.module("Both", DescriptorText(
                         BookHeader("Книга \"обеих\" & 'двух'", 21, "Рус", "|A & <B>|Толкования|"),
                         {{"a&b.htm", "Глава <1> & \"2\"", "Г1"},
                          {"sub/кн 2.htm", "Вторая", "В2"},
                          {"0.last.htm", "Последняя", "Пс"}}));
    t.module("Ελληνικά",
             DescriptorText(BookHeader("Греческая", 1), {{"книга 1.htm", "Первая книга", "П1"}}));
    t.module("Lopukhin",
             DescriptorText(BookHeader("Толковая Библия", 2, {}, "|Толкования|"),
                            {{"book.htm", "Толковая Библия", "ТБ"}, {"0.end.htm", "Конец", "Кн"}}));
    t.module("Mopukhin", BookHeader("После пропуска", 1, {}, "|Толкования|") +
                             "FullName = Хвост\r\n" + DescriptorText("", {{"m.htm", "Эм", "М"}}));
    t.module("Nopukhin",
             BookHeader("Без книг", 0, {}, "|A & <B>|Толкования|") + "FullName = Имя\r\n");
    t.module("Obsolete",
             "BibleName = Старый ключ\r\nBible = N\r\nCathegories = :A & <B>:\r\n"
             "BookQty = 1\r\n" +
                 DescriptorText("", {{"o.htm", "Одна", "О"}}));
    t.module("Reserved", TestWindow::descriptor("Запасной", false, 1));
    t.tree.file("Reserved/velmora.ini", "");
    t.module("Nowhere", "BibleName = Ничей\r\nBookQty = 3\r\n");
    t.module("Commentaries/Matthew & Mark",
             DescriptorText(BookHeader("Комментарий <на> Матфея", 1, "Русский"),
                            {{"mt.htm", "Матфей", "Мф"}, {"0.mk.htm", "Марк", "Мк"}}));
    t.module("Commentaries/Ёж", DescriptorText(BookHeader("Ёж", 1), {{"ёж.htm", "Ёжик", "Ё"}}));
    if (withCategories) {
        t.tree.text("categories.lst", "A & <B>\r\nТолкования\r\nПустая\r\n");
    }
}

}  // namespace vmu::test
