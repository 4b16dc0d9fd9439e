#pragma once

#include <QRect>

class QDialog;
class QWidget;

namespace vmu {

/// Where a box over the given window may stand: the available area of the window's screen,
/// or of the primary screen before the window exists.
QRect BoxRoom(const QWidget* parent);

/// Readies a box before it opens: its texts wrap, and it is never wider or taller than the
/// screen it opens on; once shown, it is moved wholly onto that screen, buttons and all.
void FitBoxToScreen(QDialog& box, const QWidget* parent);

}  // namespace vmu
