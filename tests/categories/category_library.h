#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/test_window.h"
#include "window/keys.h"

namespace vmu::test {

inline constexpr int kBibles = 1;
inline constexpr int kOtherBooks = 2;

/// Descriptor of another book (not a Bible) with extra lines after its "Apocrypha" line.
inline std::string BookDescriptor(const std::string& title, const std::string& extraLines = {})
{
    return TestWindow::descriptor(title, false, 3, extraLines);
}

/// A small library: the category list (missing when nothing is given), the installed books
/// Alpha (category A) and Beta (none), the reserve book Gamma (category B), the installed
/// Bible Rst with a language and the reserve Bible Kjv, a commentary and a dictionary.
inline void BuildLibrary(TestWindow& t,
                         const std::optional<std::string>& categoryList = "A\r\nB\r\nC\r\n")
{
    if (categoryList) {
        t.tree.text("categories.lst", *categoryList);
    }
    t.module("Alpha", BookDescriptor("Альфа", "Categories = |A|\r\n"));
    t.module("Beta", BookDescriptor("Бета"));
    t.module("Gamma", BookDescriptor("Гамма", "Categories = |B|\r\n"), false);
    t.module("Rst", TestWindow::descriptor("Синодальный", true, 66, "// Language = Русский\r\n"));
    t.module("Kjv", TestWindow::descriptor("King James", true, 66), false);
    t.module("Commentaries/Comm", BookDescriptor("Толкования"));
    t.dictionary("d.idx", "Словарь", 2);
}

/// Chooses a contour, clicks an entry of a list and presses F8.
inline void PressF8On(TestWindow& t, int contour, int list = 0, int index = 0)
{
    t.input().chooseContour(contour);
    if (index >= 0 && index < t.window().List1[list].count()) {
        t.input().clickListEntry(list, index);
    }
    t.input().press(keys::F8);
}

/// The category editing of the first installed book of "Другие книги".
inline void OpenCategoryEditing(TestWindow& t)
{
    PressF8On(t, kOtherBooks);
}

/// The names of the check list, in order.
inline std::vector<std::string> CheckNames(const frmMain& w)
{
    std::vector<std::string> names;
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        names.push_back(item.text);
    }
    return names;
}

/// The ticks of the check list, in order.
inline std::vector<bool> Ticks(const frmMain& w)
{
    std::vector<bool> ticks;
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        ticks.push_back(item.checked);
    }
    return ticks;
}

/// Copies every file of one tree into another: the library as the next run finds it.
inline void CopyTree(const TempTree& from, const TempTree& to)
{
    for (const auto& [path, bytes] : from.snapshot()) {
        if (!path.empty() && path.back() == '/') {
            to.dir(path);
        } else {
            to.file(path, bytes);
        }
    }
}

}  // namespace vmu::test
