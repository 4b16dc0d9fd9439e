/*
 * Sounds the desktop's beep by passing the request to QApplication.
 */
#include "qt/qt_beeper.h"

#include <QApplication>

namespace vmu {

void QtBeeper::beep()
{
    QApplication::beep();
}

}  // namespace vmu
