#include "qt/contour_watcher.h"

#include <QFileSystemWatcher>
#include <QStringList>

#include <utility>

namespace vmu {
namespace {

constexpr int kSettleMs = 200;

QStringList QtPaths(const std::vector<std::string>& paths)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(paths.size()));
    for (const std::string& path : paths) {
        list.append(QString::fromStdString(path));
    }
    return list;
}

}  // namespace

ContourWatcher::ContourWatcher(std::function<bool()> mayRefresh, std::function<void()> refresh,
                               QObject* parent)
    : QObject(parent), m_mayRefresh(std::move(mayRefresh)), m_refresh(std::move(refresh))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &ContourWatcher::settled);
}

ContourWatcher::~ContourWatcher() = default;

void ContourWatcher::watch(const WatchedPaths& paths)
{
    // A new watcher rather than the old one's paths changed: closing the old one drops the
    // notices it had queued and not yet told, which are of changes already listed or vmu's
    // own.
    m_watcher.reset();
    m_watchedCount = 0;
    m_failedCount = 0;
    if (paths.empty()) {
        return;
    }
    m_watcher = std::make_unique<QFileSystemWatcher>();
    connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, this, &ContourWatcher::changed);
    connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, this, &ContourWatcher::changed);
    QStringList all = QtPaths(paths.folders);
    all.append(QtPaths(paths.files));
    // A folder that is not there (no Commentaries yet) is not watched; its creation shows in
    // the root, which is.
    const QStringList failed = m_watcher->addPaths(all);
    m_failedCount = static_cast<std::size_t>(failed.size());
    m_watchedCount = static_cast<std::size_t>(all.size()) - m_failedCount;
}

void ContourWatcher::retry()
{
    if (m_heldBack) {
        m_settle.stop();
        settled();
    }
}

void ContourWatcher::changed()
{
    // Restarted on every change: a burst is listed once, after its last change.
    m_settle.start();
}

void ContourWatcher::settled()
{
    if (!m_mayRefresh()) {
        // Asked again after a while, as well as by retry(): a box opened outside any handler
        // of the window gives no sign when it closes.
        m_heldBack = true;
        m_settle.start();
        return;
    }
    m_heldBack = false;
    m_refresh();
}

}  // namespace vmu
