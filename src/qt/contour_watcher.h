#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "listing/contour_watch_list.h"

class QFileSystemWatcher;

namespace vmu {

/// Watches the folders and files of the shown contour and, once their changes have settled
/// (no new change for the settle time), asks for the contour to be listed again: one listing
/// for a whole burst of changes. While the window may not list (a box of vmu is open, one of
/// its handlers runs) the listing is held back until retry() finds it may.
class ContourWatcher final : public QObject {
    Q_OBJECT
public:
    /// mayRefresh tells whether the window may list now; refresh lists.
    ContourWatcher(std::function<bool()> mayRefresh, std::function<void()> refresh,
                   QObject* parent = nullptr);
    ~ContourWatcher() override;

    /// How long the changes must have been still before the listing, in milliseconds.
    void setSettleTime(int milliseconds) { m_settle.setInterval(milliseconds); }
    int settleTime() const { return m_settle.interval(); }

    /// Watches these paths from now on, in place of those watched before (another contour or
    /// library is shown). The changes the old watch had seen and not yet told are dropped with
    /// it: they were of what was shown before. A listing already due (a change told before)
    /// stays due, unless nothing is to be watched.
    void watch(const WatchedPaths& paths);
    /// Adds the paths not watched yet and keeps watching those that are, after a new listing
    /// of the same contour: the notices of changes made during the listing stay, and list the
    /// contour once more.
    void extend(const WatchedPaths& paths);
    /// For a while from now, changes inside module folders are taken for vmu's own (the
    /// handler that just ended changed the lists itself, a move): they are not listed. A
    /// change of the contour's own folders still is.
    void quietInsideModules();
    /// Called before each listing with the paths whose changes were told since the last one.
    void setOnChangedPaths(std::function<void(const std::vector<std::string>&)> onChanged)
    {
        m_onChangedPaths = std::move(onChanged);
    }
    /// Lists now if a listing was held back and the window may list; else keeps it due.
    void retry();

    /// Whether a listing is due: changes were told and not yet listed.
    bool due() const { return m_settle.isActive() || m_heldBack; }
    /// How many paths are watched, and how many of those given could not be.
    std::size_t watchedCount() const { return m_watchedCount; }
    std::size_t failedCount() const { return m_failedCount; }

private:
    void changed(const QString& path);
    /// Adds the paths to the last watcher while it has room, then to new ones.
    void add(const QStringList& paths);
    void setContourFolders(const WatchedPaths& paths);
    void settled();

    std::function<bool()> m_mayRefresh;
    std::function<void()> m_refresh;
    std::function<void(const std::vector<std::string>&)> m_onChangedPaths;
    QSet<QString> m_changedPaths;
    std::vector<std::unique_ptr<QFileSystemWatcher>> m_watchers;
    QTimer m_settle;
    bool m_heldBack = false;
    QSet<QString> m_contourFolders;
    QElapsedTimer m_quietSince;
    std::size_t m_watchedCount = 0;
    std::size_t m_failedCount = 0;
};

}  // namespace vmu
