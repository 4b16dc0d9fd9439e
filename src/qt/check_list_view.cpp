#include "qt/check_list_view.h"

#include <QSignalBlocker>

namespace vmu {

CheckListView::CheckListView(QWidget* parent) : QListWidget(parent) {}

void CheckListView::focusInEvent(QFocusEvent* event)
{
    // Qt's item views make the first row current when the focus comes in by the keyboard or
    // with the window's activation (as when an input box closes) and no row is current. That
    // row is nobody's choice: reported, it would become the core's current entry, which F8
    // then deletes or puts a new name before. It is taken back unreported.
    const bool hadCurrent = currentIndex().isValid();
    const QSignalBlocker blocker(this);
    QListWidget::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
}

}  // namespace vmu
