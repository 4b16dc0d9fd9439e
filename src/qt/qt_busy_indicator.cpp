#include "qt/qt_busy_indicator.h"

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

#include "qt/box_fitting.h"

namespace vmu {
namespace {

// Work shorter than this shows only the hourglass.
constexpr qint64 kBoxAfterMs = 500;
// Progress is drawn at most this often, so that reporting costs the work nothing.
constexpr qint64 kUpdateEveryMs = 50;
// The box holds a line of this many average characters, so that a name changing under it does
// not resize it.
constexpr int kLineChars = 48;
// Room in the box's title bar beside the title, in lines of text: the icon and the buttons.
constexpr int kTitleBarExtraLines = 6;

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
        showBox();
    }
    if (m_box != nullptr) {
        if (const QString text = boxText(); m_box->labelText() != text) {
            m_box->setLabelText(text);
        }
        // A total of nought shows a busy bar rather than a fraction.
        m_box->setRange(0, clampToInt(total));
        m_box->setValue(clampToInt(std::min(done, total)));
    }
    // A window-modal box with a Cancel takes the user's input meant for it alone.
    QCoreApplication::processEvents(m_box != nullptr && m_cancellable
                                        ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
}

void QtBusyIndicator::beginCancellableWork(const std::string& work)
{
    if (m_depth == 0) {
        m_cancellable = true;
        m_cancelled = false;
    }
    beginWork(work);
}

bool QtBusyIndicator::cancelled()
{
    if (m_box != nullptr && m_box->wasCanceled()) {
        m_cancelled = true;
    }
    return m_cancelled;
}

void QtBusyIndicator::beginWork(const std::string& work)
{
    if (m_depth == 0) {
        m_work = work;
        m_item.clear();
    }
    begin();
}

void QtBusyIndicator::progressAt(std::size_t done, std::size_t total, const std::string& item)
{
    if (m_depth > 0) {
        m_item = item;
    }
    progress(done, total);
}

void QtBusyIndicator::showBox()
{
    m_box = new QProgressDialog(m_parent);
    if (m_cancellable) {
        m_box->setWindowModality(Qt::WindowModal);
    } else {
        m_box->setCancelButton(nullptr);
    }
    m_box->setAutoClose(false);
    m_box->setAutoReset(false);
    const QString title = m_parent != nullptr ? m_parent->windowTitle() : QString();
    m_box->setWindowTitle(title);
    // Wide enough for the whole title, which window managers set in bold, and a line of text;
    // never wider than the screen.
    const QFontMetrics metrics = m_box->fontMetrics();
    QFont bold = m_box->font();
    bold.setBold(true);
    const int titleWidth =
        QFontMetrics(bold).horizontalAdvance(title) + kTitleBarExtraLines * metrics.height();
    const int width =
        std::max({m_box->sizeHint().width(), titleWidth, kLineChars * metrics.averageCharWidth()});
    m_box->setFixedWidth(std::min(width, BoxRoom(m_parent).width()));
    m_box->setLabelText(boxText());
    m_box->setMinimumDuration(0);
    m_box->show();
}

QString QtBusyIndicator::boxText() const
{
    QString text = QString::fromStdString(m_work);
    if (!m_item.empty()) {
        // The label leaves a margin of about a line's height on either side.
        const int room = m_box->width() - 4 * m_box->fontMetrics().height();
        const QString item = m_box->fontMetrics().elidedText(QString::fromStdString(m_item),
                                                             Qt::ElideMiddle, std::max(1, room));
        text += text.isEmpty() ? item : QStringLiteral("\n") + item;
    }
    return text;
}

void QtBusyIndicator::end()
{
    if (m_depth == 0 || --m_depth > 0) {
        return;
    }
    m_work.clear();
    m_item.clear();
    m_cancellable = false;
    m_cancelled = false;
    delete m_box;
    m_box = nullptr;
    QApplication::restoreOverrideCursor();
}

}  // namespace vmu
