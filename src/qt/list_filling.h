#pragma once

#include <string>
#include <vector>

#include "window/controls.h"

class QColor;
class QListWidget;
class QPalette;

namespace vmu {

/// Fills a list widget with the entries in the order given, in one go: linear in their number.
void FillList(QListWidget* view, const std::vector<std::string>& entries);
/// Follows a list's recorded changes row by row, so a move costs one row's work; false when
/// the changes cannot be followed (a Reset among them, or rows that do not match), and the
/// widget must be filled anew.
bool ApplyListChanges(QListWidget* view, const SortedListBox& model,
                      const std::vector<ListChange>& changes);
/// The colour marked entries are drawn in: the palette's link colour, made lighter or darker
/// where it would not stand out from the list's background.
QColor MarkColour(const QPalette& palette);
/// Draws the marked entries of a list in bold and in MarkColour, the others as usual; only the
/// rows whose look differs are touched.
void ShowMarks(QListWidget* view, const SortedListBox& model);

}  // namespace vmu
