#include "qt/window_place.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace vmu {
namespace {

const QString kPosition = QStringLiteral("MainWindow/position");
const QString kSize = QStringLiteral("MainWindow/size");
const QString kMaximised = QStringLiteral("MainWindow/maximized");

/// How much of the window a screen must show for the user to see and grab it, in pixels.
constexpr int kVisibleWidth = 100;
constexpr int kVisibleHeight = 50;

/// Whether some screen shows enough of the window: a place on a screen since unplugged, or
/// from a larger desktop, is not.
bool OnSomeScreen(const QRect& frame)
{
    const int width = std::min(kVisibleWidth, frame.width());
    const int height = std::min(kVisibleHeight, frame.height());
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        const QRect shown = screen->availableGeometry().intersected(frame);
        return shown.width() >= width && shown.height() >= height;
    });
}

}  // namespace

void RestoreWindowPlace(QWidget& window, QSettings& settings)
{
    const QVariant position = settings.value(kPosition);
    const QVariant size = settings.value(kSize);
    if (!position.canConvert<QPoint>() || !size.canConvert<QSize>()) {
        return;
    }
    const QPoint topLeft = position.toPoint();
    const QSize inner = size.toSize();
    if (inner.width() <= 0 || inner.height() <= 0 || !OnSomeScreen(QRect(topLeft, inner))) {
        return;
    }
    window.resize(inner);
    window.move(topLeft);
    if (settings.value(kMaximised, false).toBool()) {
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    }
}

void RememberWindowPlace(const QWidget& window, QSettings& settings)
{
    const bool maximised = window.isMaximized();
    if (!maximised) {
        // The frame's corner, where move() puts it back; the size is the inner one, as
        // resize() takes it.
        settings.setValue(kPosition, window.pos());
        settings.setValue(kSize, window.size());
    }
    settings.setValue(kMaximised, maximised);
    settings.sync();
}

}  // namespace vmu
