// What the watch of the shown contour costs on a large contour: a burst of outside changes
// made by another thread while the window runs (offscreen), the listings it caused (the
// core's count), the time from the burst's end to the lists showing it, the time to watch the
// contour anew and the time of one listing by hand.
//
//   qt_contour_watch_bench [--modules=10000] [--changes=1000] [--root=DIR]
//
// Without --root the library is written into a temporary folder and removed afterwards.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench_support.h"
#include "events/open_window.h"
#include "events/refresh_contour.h"
#include "qt/contour_watcher.h"
#include "qt/qt_main_window.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace {

namespace fs = std::filesystem;

int Option(int argc, char** argv, const std::string& name, int fallback)
{
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefix, 0) == 0) {
            return std::stoi(argument.substr(prefix.size()));
        }
    }
    return fallback;
}

std::string TextOption(int argc, char** argv, const std::string& name)
{
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind(prefix, 0) == 0) {
            return argument.substr(prefix.size());
        }
    }
    return {};
}

std::string Name(int i)
{
    return "M" + std::to_string(100000 + i);
}

void WriteBible(const fs::path& folder)
{
    fs::create_directories(folder);
    std::ofstream(folder / "velmora.ini", std::ios::binary)
        << "BibleName = Sample\r\nBible = Y\r\nBookQty = 1\r\n";
}

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void RunFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        Settle();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int modules = Option(argc, argv, "modules", 10000);
    const int changes = Option(argc, argv, "changes", 1000);
    QTemporaryDir scratch;
    std::string root = TextOption(argc, argv, "root");
    if (root.empty()) {
        root = scratch.path().toStdString();
    }
    for (int i = 0; i < modules; ++i) {
        WriteBible(fs::path(root) / Name(i));
    }

    vmu::bench::QuietServices<> services;
    const std::unique_ptr<vmu::frmMain> core =
        vmu::OpenMainWindow(services.services(), root, /*largeTextOk*/ true);
    vmu::QtMainWindow window(*core);
    window.placeAsCreated();
    window.show();
    RunFor(200);
    window.combo()->setCurrentIndex(vmu::contours::Bibles);
    emit window.combo()->activated(vmu::contours::Bibles);
    Settle();

    QElapsedTimer clock;
    clock.start();
    window.watchContour();
    const double armMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const vmu::ContourWatcher* watcher = window.contourWatcher();

    clock.restart();
    vmu::RefreshContour(*core);
    const double listingMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;

    // The burst: new module folders, removed ones and renamed ones in turn, as fast as the
    // disk takes them, from another thread while the window's loop runs.
    const std::uint64_t listingsBefore = core->Listings;
    int expected = modules;
    std::atomic<bool> done = false;
    QElapsedTimer burstClock;
    burstClock.start();
    qint64 burstEndNs = 0;
    std::thread outside([&] {
        for (int i = 0; i < changes; ++i) {
            const fs::path base = fs::path(root);
            switch (i % 3) {
            case 0: WriteBible(base / ("New" + std::to_string(i))); break;
            case 1: fs::remove_all(base / Name(i)); break;
            default: fs::rename(base / Name(i), base / ("Renamed" + std::to_string(i))); break;
            }
        }
        burstEndNs = burstClock.nsecsElapsed();
        done = true;
    });
    for (int i = 0; i < changes; ++i) {
        expected += i % 3 == 0 ? 1 : (i % 3 == 1 ? -1 : 0);
    }
    // The burst is shown when the count is right and its last change is there.
    const int last = changes - 1;
    const std::string lastShown = last % 3 == 0   ? "New" + std::to_string(last)
                                  : last % 3 == 2 ? "Renamed" + std::to_string(last)
                                                  : std::string();
    const auto shown = [&] {
        return core->List1[0].count() == expected &&
               (lastShown.empty() || core->List1[0].find(lastShown) >= 0);
    };
    while (!done || !shown()) {
        Settle();
        if (burstClock.elapsed() > 60000) {
            std::fprintf(stderr, "the lists never showed the burst\n");
            break;
        }
    }
    outside.join();
    const double shownAfterMs = static_cast<double>(burstClock.nsecsElapsed() - burstEndNs) / 1e6;
    // Anything still due would be a second listing: wait it out.
    RunFor(3 * watcher->settleTime());

    std::printf("modules in the contour        %d\n", modules);
    std::printf("outside changes in the burst  %d\n", changes);
    std::printf("burst made in                 %.1f ms\n", static_cast<double>(burstEndNs) / 1e6);
    std::printf("listings the burst caused     %llu\n",
                static_cast<unsigned long long>(core->Listings - listingsBefore));
    std::printf("burst's end to lists shown    %.1f ms (settle time %d ms)\n", shownAfterMs,
                watcher->settleTime());
    std::printf("entries listed                %d (expected %d)\n", core->List1[0].count(),
                expected);
    std::printf("paths watched                 %zu (not watched: %zu)\n", watcher->watchedCount(),
                watcher->failedCount());
    std::printf("watching the contour anew     %.1f ms\n", armMs);
    std::printf("one listing by hand           %.1f ms\n", listingMs);
    return shown() ? 0 : 1;
}
