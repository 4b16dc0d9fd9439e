#include "qt/contour_watcher.h"

#include <QFileSystemWatcher>
#include <QStringList>

#include <utility>

namespace vmu {
namespace {

constexpr int kSettleMs = 200;
// The paths given to one watcher: a watcher's cost of adding a path grows with the paths it
// has, so many paths are shared out among a few.
constexpr qsizetype kPathsPerWatcher = 512;
// How long after the window's own change of a module its notices are taken for its own: they
// arrive within milliseconds, a flush to a slow disk may take longer.
constexpr qint64 kOwnChangeMs = 500;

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
    // New watchers rather than the old ones' paths changed: closing the old ones drops the
    // notices they had queued and not yet told, which are of changes already listed or vmu's
    // own.
    m_watchers.clear();
    m_watchedCount = 0;
    m_failedCount = 0;
    m_quietSince.invalidate();
    m_contourFolders.clear();
    for (std::size_t i = 0; i < paths.contourFolders && i < paths.folders.size(); ++i) {
        m_contourFolders.insert(QString::fromStdString(paths.folders[i]));
    }
    if (paths.empty()) {
        // Nothing listed (the help entry): nothing is due either.
        m_settle.stop();
        m_heldBack = false;
        return;
    }
    QStringList all = QtPaths(paths.folders);
    all.append(QtPaths(paths.files));
    for (qsizetype start = 0; start < all.size(); start += kPathsPerWatcher) {
        auto watcher = std::make_unique<QFileSystemWatcher>();
        connect(watcher.get(), &QFileSystemWatcher::directoryChanged, this,
                &ContourWatcher::changed);
        connect(watcher.get(), &QFileSystemWatcher::fileChanged, this, &ContourWatcher::changed);
        // A folder that is not there (no Commentaries yet) is not watched; its creation shows
        // in the root, which is.
        const QStringList failed = watcher->addPaths(all.mid(start, kPathsPerWatcher));
        m_failedCount += static_cast<std::size_t>(failed.size());
        m_watchers.push_back(std::move(watcher));
    }
    m_watchedCount = static_cast<std::size_t>(all.size()) - m_failedCount;
}

void ContourWatcher::retry()
{
    if (m_heldBack) {
        m_settle.stop();
        settled();
    }
}

void ContourWatcher::quietInsideModules()
{
    m_quietSince.start();
}

void ContourWatcher::changed(const QString& path)
{
    if (m_quietSince.isValid() && m_quietSince.elapsed() < kOwnChangeMs &&
        !m_contourFolders.contains(path)) {
        return;
    }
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
