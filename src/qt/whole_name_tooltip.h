#pragma once

#include <QStyledItemDelegate>

class QListWidget;

namespace vmu {

/// Whether a list's entry is cut by the list's width, so that part of its name is not seen.
bool IsEntryCut(const QListWidget* view, int row);

/// Draws a list's entries as usual and, over an entry cut by the list's width, shows its whole
/// name as a tooltip.
class WholeNameToolTip final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

}  // namespace vmu
