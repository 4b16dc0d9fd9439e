#include "qt/splitter_grip.h"

#include <QMouseEvent>

namespace vmu {

SplitterGrip::SplitterGrip(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SizeHorCursor);
    setFocusPolicy(Qt::NoFocus);
}

void SplitterGrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit pressed();
    }
}

void SplitterGrip::mouseMoveEvent(QMouseEvent* event)
{
    // Without mouse tracking Qt reports moves only while a button is held, as a drag wants.
    emit moved(qRound(event->position().x()));
}

void SplitterGrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit released();
    }
}

}  // namespace vmu
