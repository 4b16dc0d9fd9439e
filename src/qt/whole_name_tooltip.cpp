/*
 * Measures whether an entry's text runs past the visible part of its list and, where it does,
 * shows the whole text as a tooltip. The row query and the delegate share one measurement, so
 * their answers agree.
 */
#include "qt/whole_name_tooltip.h"

#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QListWidget>
#include <QStyle>
#include <QToolTip>
#include <QVariant>

namespace vmu {
namespace {

bool IsCut(const QAbstractItemView* view, const QModelIndex& index)
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) {
        return false;
    }
    const QRect item = view->visualRect(index);
    const QStyle* style = view->style();
    // The style leaves this margin on either side of an entry's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int left = item.left() + margin;
    // A marked entry is drawn in a bold font of its own, which is wider.
    const QVariant font = index.data(Qt::FontRole);
    const int width = font.canConvert<QFont>()
                          ? QFontMetrics(font.value<QFont>()).horizontalAdvance(text)
                          : view->fontMetrics().horizontalAdvance(text);
    const int right = left + width;
    const QRect seen = view->viewport()->rect();
    // QRect::right() is the last pixel inside, so + 1 makes it comparable with right, the first
    // pixel past the text. With a margin of 3 and an item and viewport both 100 wide from 0, text
    // 94 wide ends at 97 and fits; 95 is cut.
    return left < seen.left() || right > seen.right() + 1 - margin ||
           right > item.right() + 1 - margin;
}

}  // namespace

bool IsEntryCut(const QListWidget* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    return index.isValid() && IsCut(view, index);
}

bool WholeNameToolTip::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    if (index.isValid() && IsCut(view, index)) {
        QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(),
                           view->viewport(), option.rect);
        return true;
    }
    // Over an entry seen whole, or over no entry, the tip of an earlier one must not linger.
    QToolTip::hideText();
    return true;
}

}  // namespace vmu
