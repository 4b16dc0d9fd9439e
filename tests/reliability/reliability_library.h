#pragma once

#include <string>

#include "support/test_window.h"

namespace vmu::test {

/// A book (not a Bible) descriptor with extra lines after its "Apocrypha" line.
inline std::string Book(const std::string& title, const std::string& extraLines = {})
{
    return TestWindow::descriptor(title, false, 3, extraLines);
}

/// The library every writing operation is tried on: categories A, B and C; installed books
/// Alpha (A) and Beta, reserve book Gamma (B); an installed Bible Rst with a language and a
/// reserve Bible Kjv; a commentary; an installed and a reserve dictionary with the page of
/// the installed one; the host's executable and the user folder of "reader".
inline void BuildReliabilityLibrary(TestWindow& t)
{
    t.tree.text("categories.lst", "A\r\nB\r\nC\r\n");
    t.module("Alpha", Book("Альфа", "Categories = |A|\r\n"));
    t.module("Beta", Book("Бета"));
    t.module("Gamma", Book("Гамма", "Categories = |B|\r\n"), false);
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66, "// Language = Русский\r\n"));
    t.module("Kjv", TestWindow::descriptor("King James", true, 66), false);
    t.module("Commentaries/Comm", Book("Толкования"));
    t.dictionary("names.idx", "Имена", 3);
    t.tree.text("Dictionaries/names.htm", "<html>Имена</html>");
    t.dictionary("places.idx", "Места", 2, false);
    t.tree.file("Velmora.exe", "MZ");
    t.tree.dir("users/reader");
}

/// The setting that names the host's executable, so that F12 asks nothing.
inline void StoreHostName(TestWindow& t, const std::string& name = "Velmora.exe")
{
    t.settings.values["VMU/Common/ExeName"] = name;
}

}  // namespace vmu::test
