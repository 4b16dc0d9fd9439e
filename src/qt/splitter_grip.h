#pragma once

#include <QWidget>

namespace vmu {

/// The grip between the two lists: shows the horizontal-resize pointer and reports the
/// drag with the pointer's position relative to itself, in pixels.
class SplitterGrip final : public QWidget {
    Q_OBJECT
public:
    explicit SplitterGrip(QWidget* parent);

signals:
    void pressed();
    void moved(int x);
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vmu
