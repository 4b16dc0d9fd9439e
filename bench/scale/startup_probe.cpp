// Starts the window as the program does, chooses a contour as soon as the window is shown,
// and ends the process once the installed list has painted that contour. With --empty it
// starts a bare Qt window of the same size instead and ends after its first paint.
// Prints one JSON line: the time from main to that paint, the peak resident memory, and the
// entries and the bytes of the names the two lists hold.
//
//   startup_probe --root DIR [--contour N]
//   startup_probe --empty

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "events/open_window.h"
#include "qt/application.h"
#include "qt/desktop_services.h"
#include "qt/qt_main_window.h"
#include "scale/scale_support.h"
#include "window/frm_main.h"

namespace {

QElapsedTimer g_clock;

[[noreturn]] void finish(long entries, std::size_t namesBytes)
{
    std::printf(
        "{\"ms_to_paint\": %.3f, \"hwm_kb\": %ld, \"entries\": %ld, \"names_bytes\": %zu}\n",
        static_cast<double>(g_clock.nsecsElapsed()) / 1e6, vmu::scale::StatusKilobytes("VmHWM"),
        entries, namesBytes);
    std::fflush(stdout);
    // Tearing the widgets down is no part of a start-up.
    std::_Exit(0);
}

/// Calls back once after the first paint of a widget that follows arm().
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(std::function<void()> done) : m_done(std::move(done)) {}
    void arm() { m_armed = true; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_armed && !m_fired) {
            m_fired = true;
            // Runs once the paint itself is over.
            QTimer::singleShot(0, [this] { m_done(); });
        }
        return false;
    }

private:
    std::function<void()> m_done;
    bool m_armed = false;
    bool m_fired = false;
};

int runEmpty(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(310, 368);
    PaintWatch watch([] { finish(0, 0); });
    watch.arm();
    window.installEventFilter(&watch);
    window.show();
    return QApplication::exec();
}

int runWindow(int argc, char** argv, const std::string& root, int contour)
{
    using namespace vmu;
    QApplication app(argc, argv);
    SetApplicationNames();
    InstallRussianTranslation(app);

    DesktopServices desktop;
    const std::unique_ptr<frmMain> owned =
        OpenMainWindow(desktop.services(), root, /*largeTextOk*/ true);
    frmMain& core = *owned;

    QtMainWindow window(core);
    desktop.attachTo(window);
    PaintWatch watch([&core] {
        finish(core.List1[0].count() + core.List1[1].count(), scale::NamesBytes(core));
    });
    window.list(0)->viewport()->installEventFilter(&watch);
    window.placeAsCreated();
    window.show();
    // The user's first choice, as soon as the window takes events.
    QTimer::singleShot(0, &window, [&window, &watch, contour] {
        window.combo()->setCurrentIndex(contour);
        emit window.combo()->activated(contour);
        watch.arm();
        window.list(0)->viewport()->update();
    });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv)
{
    g_clock.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    std::string root;
    int contour = vmu::scale::LargestContour();
    bool empty = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--empty") == 0) {
            empty = true;
        } else if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else if (std::strcmp(argv[i], "--contour") == 0 && i + 1 < argc) {
            contour = std::atoi(argv[++i]);
        }
    }
    if (empty) {
        return runEmpty(argc, argv);
    }
    if (root.empty()) {
        std::fputs("usage: startup_probe --root DIR [--contour N] | --empty\n", stderr);
        return 2;
    }
    return runWindow(argc, argv, root, contour);
}
