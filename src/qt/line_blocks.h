#pragma once

#include <QString>

namespace vmu {

/// A text of many lines made cheap for a QPlainTextEdit to take: every group of
/// kLinesPerBlock lines becomes one block, its lines parted by QChar::LineSeparator instead of
/// '\n'. The widget builds one block per paragraph, and for a descriptor of 57,000 lines that
/// is most of the time before the first paint; a line separator breaks the line just as well,
/// and the document's toPlainText() (and so a copy) gives back '\n'. A text of fewer than
/// kGroupedFrom lines is left as it is.
void GroupLinesIntoBlocks(QString& text);

inline constexpr int kLinesPerBlock = 16;
inline constexpr int kGroupedFrom = 2000;

}  // namespace vmu
