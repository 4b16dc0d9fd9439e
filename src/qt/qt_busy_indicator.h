#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <string>

#include "platform/i_busy_indicator.h"

class QProgressDialog;

namespace vmu {

/// The hourglass pointer for the whole application and, for work that lasts, a progress box
/// that names the work and the item it is at under a whole title, with a Cancel for work begun
/// as cancellable. The window is repainted during the work; the user's input waits, but for
/// the Cancel of the box.
class QtBusyIndicator final : public IBusyIndicator {
public:
    QtBusyIndicator();
    ~QtBusyIndicator() override;

    /// The window the progress box belongs to.
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void begin() override;
    void progress(std::size_t done, std::size_t total) override;
    void end() override;
    void beginWork(const std::string& work) override;
    void progressAt(std::size_t done, std::size_t total, const std::string& item) override;
    void beginCancellableWork(const std::string& work) override;
    bool cancelled() override;

    /// The progress box, while one is shown.
    QProgressDialog* progressBox() const { return m_box; }

private:
    void showBox();
    /// The work and the item it is at, the item shortened in the middle to the box's width.
    QString boxText() const;

    QPointer<QWidget> m_parent;
    std::string m_work;
    std::string m_item;
    QProgressDialog* m_box = nullptr;
    QElapsedTimer m_sinceBegin;
    QElapsedTimer m_sinceUpdate;
    int m_depth = 0;
    bool m_cancellable = false;
    bool m_cancelled = false;
};

}  // namespace vmu
