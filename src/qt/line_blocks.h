#pragma once

#include <QString>

#include <string_view>

namespace vmu {

/// The core's text, whose lines are parted by CR LF, as a QPlainTextEdit is given it: every
/// CR LF becomes a line feed. A text of many lines is also made cheap for the widget to take:
/// every group of kLinesPerBlock lines becomes one block, its lines parted by
/// QChar::LineSeparator instead of '\n'. The widget builds one block per paragraph, and for a
/// descriptor of 57,000 lines that is most of the time before the first paint; a line
/// separator breaks the line just as well, and the document's toPlainText() (and so a copy)
/// gives back '\n'. A text of fewer than kGroupedFrom lines keeps one block per line. The
/// work is done on the UTF-8 bytes, in one pass before the one conversion.
QString DisplayText(std::string_view text);

inline constexpr int kLinesPerBlock = 16;
inline constexpr int kGroupedFrom = 2000;

}  // namespace vmu
