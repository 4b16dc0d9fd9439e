#include "qt/line_blocks.h"

namespace vmu {

void GroupLinesIntoBlocks(QString& text)
{
    if (text.count(QLatin1Char('\n')) < kGroupedFrom) {
        return;
    }
    int line = 0;
    QChar* const end = text.data() + text.size();
    for (QChar* c = text.data(); c != end; ++c) {
        if (*c == QLatin1Char('\n') && ++line % kLinesPerBlock != 0) {
            *c = QChar::LineSeparator;
        }
    }
}

}  // namespace vmu
