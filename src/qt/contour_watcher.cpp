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
    // notices they had queued and not yet told, which are of another contour or library.
    m_watchers.clear();
    m_changedPaths.clear();
    m_watchedCount = 0;
    m_failedCount = 0;
    m_quietSince.invalidate();
    setContourFolders(paths);
    if (paths.empty()) {
        // Nothing listed (the help entry): nothing is due either.
        m_settle.stop();
        m_heldBack = false;
        return;
    }
    QStringList all = QtPaths(paths.folders);
    all.append(QtPaths(paths.files));
    add(all);
}

void ContourWatcher::extend(const WatchedPaths& paths)
{
    QSet<QString> watched;
    for (const auto& watcher : m_watchers) {
        for (const QString& path : watcher->directories()) {
            watched.insert(path);
        }
        for (const QString& path : watcher->files()) {
            watched.insert(path);
        }
    }
    QStringList missing;
    for (const std::vector<std::string>* list : {&paths.folders, &paths.files}) {
        for (const std::string& path : *list) {
            QString text = QString::fromStdString(path);
            if (!watched.contains(text)) {
                missing.append(std::move(text));
            }
        }
    }
    // Paths the old watchers still hold that are gone from the contour cost nothing but the
    // watch. When they have become many, the watch is made anew.
    const qsizetype wanted =
        static_cast<qsizetype>(paths.folders.size()) + static_cast<qsizetype>(paths.files.size());
    const qsizetype held = watched.size() + missing.size();
    if (held > wanted + wanted / 4 + 64 ||
        static_cast<qsizetype>(m_watchers.size()) > wanted / kPathsPerWatcher + 2) {
        watch(paths);
        return;
    }
    setContourFolders(paths);
    m_watchedCount = static_cast<std::size_t>(watched.size());
    m_failedCount = 0;
    add(missing);
}

void ContourWatcher::add(const QStringList& paths)
{
    qsizetype next = 0;
    while (next < paths.size()) {
        QFileSystemWatcher* watcher = nullptr;
        if (!m_watchers.empty()) {
            QFileSystemWatcher* last = m_watchers.back().get();
            if (last->files().size() + last->directories().size() < kPathsPerWatcher) {
                watcher = last;
            }
        }
        if (watcher == nullptr) {
            auto made = std::make_unique<QFileSystemWatcher>();
            connect(made.get(), &QFileSystemWatcher::directoryChanged, this,
                    &ContourWatcher::changed);
            connect(made.get(), &QFileSystemWatcher::fileChanged, this, &ContourWatcher::changed);
            watcher = made.get();
            m_watchers.push_back(std::move(made));
        }
        const qsizetype room =
            kPathsPerWatcher - (watcher->files().size() + watcher->directories().size());
        const QStringList part = paths.mid(next, room);
        next += part.size();
        // A folder that is not there (no Commentaries yet) is not watched; its creation shows
        // in the root, which is.
        const qsizetype failed = watcher->addPaths(part).size();
        m_failedCount += static_cast<std::size_t>(failed);
        m_watchedCount += static_cast<std::size_t>(part.size() - failed);
    }
}

void ContourWatcher::setContourFolders(const WatchedPaths& paths)
{
    m_contourFolders.clear();
    for (std::size_t i = 0; i < paths.contourFolders && i < paths.folders.size(); ++i) {
        m_contourFolders.insert(QString::fromStdString(paths.folders[i]));
    }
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
    m_changedPaths.insert(path);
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
    if (m_onChangedPaths && !m_changedPaths.isEmpty()) {
        std::vector<std::string> paths;
        paths.reserve(static_cast<std::size_t>(m_changedPaths.size()));
        for (const QString& path : m_changedPaths) {
            paths.push_back(path.toStdString());
        }
        m_changedPaths.clear();
        m_onChangedPaths(paths);
    }
    m_refresh();
}

}  // namespace vmu
