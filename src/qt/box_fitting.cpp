#include "qt/box_fitting.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace vmu {
namespace {

// A box that wraps its text still wants a readable line: no narrower than this many average
// characters where the screen has room for them.
constexpr int kPreferredLineChars = 60;

QSize FrameExtra(const QWidget& widget)
{
    return widget.frameGeometry().size() - widget.size();
}

/// Shrinks a shown box to the room and moves it, with its frame, wholly into it.
void KeepInside(QDialog& box, const QRect& room)
{
    const QSize frame = FrameExtra(box);
    const QSize most(std::max(1, room.width() - frame.width()),
                     std::max(1, room.height() - frame.height()));
    if (box.width() > most.width() || box.height() > most.height()) {
        const QSize fitted = box.size().boundedTo(most);
        if (box.minimumSize() == box.maximumSize()) {
            box.setFixedSize(fitted);  // a message box fixes its own size
        } else {
            box.setMaximumSize(most);
            box.resize(fitted);
        }
    }
    QRect outer = box.frameGeometry();
    outer.moveLeft(std::clamp(outer.left(), room.left(),
                              std::max(room.left(), room.right() + 1 - outer.width())));
    outer.moveTop(std::clamp(outer.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - outer.height())));
    if (outer.topLeft() != box.frameGeometry().topLeft()) {
        box.move(outer.topLeft());
    }
}

/// Fits the box once it is up, when its frame and its own final size are known.
class FitOnShow final : public QObject {
public:
    FitOnShow(QDialog& box, QRect room) : QObject(&box), m_box(box), m_room(room) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_box && event->type() == QEvent::Show) {
            // After the box's own show handling, which sizes a message box.
            QTimer::singleShot(0, this, [this] { KeepInside(m_box, m_room); });
        }
        return false;
    }

private:
    QDialog& m_box;
    QRect m_room;
};

}  // namespace

QRect BoxRoom(const QWidget* parent)
{
    const QScreen* screen = parent != nullptr ? parent->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

void FitBoxToScreen(QDialog& box, const QWidget* parent)
{
    const QRect room = BoxRoom(parent);
    // The window's frame tells how much the box's frame will add before the box has one.
    const QWidget* window = parent != nullptr ? parent->window() : nullptr;
    const QSize frame =
        window != nullptr && window->isVisible() ? FrameExtra(*window) : QSize(0, 0);
    const QSize most(std::max(1, room.width() - frame.width()),
                     std::max(1, room.height() - frame.height()));
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            label->setWordWrap(true);
        }
    }
    box.setMaximumSize(most);
    const int preferred = box.fontMetrics().averageCharWidth() * kPreferredLineChars;
    const int width = std::min(std::max(box.sizeHint().width(), preferred), most.width());
    // A message box wraps its own text when it opens. In the other boxes the text is held to
    // the box's width, so that the label asks for the lines that width takes and no more.
    const QLayout* layout = box.layout();
    if (qobject_cast<QMessageBox*>(&box) == nullptr && layout != nullptr) {
        const QMargins margins = layout->contentsMargins();
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->wordWrap()) {
                label->setMaximumWidth(std::max(1, width - margins.left() - margins.right()));
                // The label keeps the size it worked out before until its wrapping changes.
                label->setWordWrap(false);
                label->setWordWrap(true);
            }
        }
    }
    box.resize(width, std::min(box.sizeHint().height(), most.height()));
    box.installEventFilter(new FitOnShow(box, room));
}

}  // namespace vmu
