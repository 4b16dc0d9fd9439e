#include "qt/qt_busy_indicator.h"

#include <QApplication>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace vmu {
namespace {

// Work shorter than this shows only the hourglass.
constexpr qint64 kBoxAfterMs = 500;
// Progress is drawn at most this often, so that reporting costs the work nothing.
constexpr qint64 kUpdateEveryMs = 50;

int clampToInt(std::size_t value)
{
    return static_cast<int>(std::min<std::size_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

QtBusyIndicator::QtBusyIndicator() = default;

QtBusyIndicator::~QtBusyIndicator()
{
    delete m_box;
}

void QtBusyIndicator::begin()
{
    if (m_depth++ > 0) {
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_sinceBegin.start();
    m_sinceUpdate.invalidate();
}

void QtBusyIndicator::progress(std::size_t done, std::size_t total)
{
    if (m_depth == 0 || (m_sinceUpdate.isValid() && m_sinceUpdate.elapsed() < kUpdateEveryMs)) {
        return;
    }
    m_sinceUpdate.start();
    if (m_box == nullptr && m_sinceBegin.elapsed() >= kBoxAfterMs) {
        m_box = new QProgressDialog(m_parent);
        m_box->setCancelButton(nullptr);
        m_box->setAutoClose(false);
        m_box->setAutoReset(false);
        m_box->setWindowTitle(m_parent != nullptr ? m_parent->windowTitle() : QString());
        m_box->setMinimumDuration(0);
        m_box->show();
    }
    if (m_box != nullptr) {
        // A total of nought shows a busy bar rather than a fraction.
        m_box->setRange(0, clampToInt(total));
        m_box->setValue(clampToInt(std::min(done, total)));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtBusyIndicator::end()
{
    if (m_depth == 0 || --m_depth > 0) {
        return;
    }
    delete m_box;
    m_box = nullptr;
    QApplication::restoreOverrideCursor();
}

}  // namespace vmu
