#pragma once

#include <QListWidget>

namespace vmu {

/// The check list of the categories. A list that gets the focus with no current row keeps
/// none: the core alone decides which entry is current.
class CheckListView final : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListView(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace vmu
