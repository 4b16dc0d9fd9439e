/*
 * Opens the main window against a throwaway settings file and checks its place and size. Before
 * each test init() makes a new library and an empty file; the test may write a place into it, and
 * open() then builds a core, puts a window on it, applies the place and shows it. The last test
 * goes the whole way round, storing the place of one window and opening another from it. A window
 * works on the core held in m_core, so it must be gone before that core is replaced.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "events/open_window.h"
#include "qt/pixel_mapping.h"
#include "qt/window_place.h"
#include "qt_test_window.h"

using vmu::QtMainWindow;
using vmu::RememberWindowPlace;
using vmu::RestoreWindowPlace;
using vmu::test::TestWindow;

/// The main window opens where the user left it, or as designed.
class WindowPlaceTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name before each test function; a failed check in it skips that
    // test.
    void init();
    void withNothingRememberedTheWindowTakesTheDesignsSizeCentred();
    void aRememberedPlaceIsRestored();
    void aPlaceOffEveryScreenIsIgnored();
    void aPlaceBarelyOnAScreenIsIgnored();
    void thePlaceIsRememberedForTheNextStart();

private:
    /// Opens the window as the program does: as created, then the remembered place, shown.
    std::unique_ptr<QtMainWindow> open();
    QSettings& settings() { return *m_settings; }

    // Members are destroyed in reverse order: the settings are written out before their folder is
    // removed, and the core goes before the services it was built on.
    std::unique_ptr<TestWindow> m_t;
    std::unique_ptr<vmu::frmMain> m_core;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QSettings> m_settings;
};

void WindowPlaceTest::init()
{
    // The old core was built on services taken from the old TestWindow, so it goes first.
    m_core.reset();
    m_t = std::make_unique<TestWindow>();
    m_t->dictionary("a.idx", "Alpha", 2);
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // An ini file in the temporary folder keeps the tests away from the user's own settings.
    m_settings = std::make_unique<QSettings>(m_folder->filePath(QStringLiteral("vmu.ini")),
                                             QSettings::IniFormat);
}

std::unique_ptr<QtMainWindow> WindowPlaceTest::open()
{
    TestWindow& t = *m_t;
    const vmu::Services services{t.fs, t.dialogs, t.shell, t.settings, t.user, t.beeper, t.busy};
    m_core = vmu::OpenMainWindow(services, t.tree.root(), /*largeTextOk*/ true);
    auto window = std::make_unique<QtMainWindow>(*m_core);
    // This gives the place that stands when nothing is remembered or the remembered place is
    // rejected, so it must come before the restoring.
    window->placeAsCreated();
    RestoreWindowPlace(*window, settings());
    window->show();
    // QVERIFY returns without a value on failure and so does not fit here; null tells the caller
    // instead, and each caller checks for it.
    if (!QTest::qWaitForWindowExposed(window.get())) {
        return nullptr;
    }
    vmu::test::QtTestWindow::settle();
    return window;
}

void WindowPlaceTest::withNothingRememberedTheWindowTakesTheDesignsSizeCentred()
{
    const std::unique_ptr<QtMainWindow> window = open();
    QVERIFY(window != nullptr);
    const double dpi = window->logicalDpi();
    QCOMPARE(window->size(), QSize(vmu::UnitsToPixels(4650, dpi), vmu::UnitsToPixels(5520, dpi)));
    const QPoint centre = window->screen()->availableGeometry().center();
    // Centres are whole pixels and get rounded, so a few pixels either way are accepted.
    QVERIFY(qAbs(window->geometry().center().x() - centre.x()) <= 4);
    QVERIFY(qAbs(window->geometry().center().y() - centre.y()) <= 4);
}

void WindowPlaceTest::aRememberedPlaceIsRestored()
{
    settings().setValue(QStringLiteral("MainWindow/position"), QPoint(40, 30));
    settings().setValue(QStringLiteral("MainWindow/size"), QSize(420, 500));
    const std::unique_ptr<QtMainWindow> window = open();
    QVERIFY(window != nullptr);
    QCOMPARE(window->pos(), QPoint(40, 30));
    QCOMPARE(window->size(), QSize(420, 500));
    // The core lays the controls out for the restored size.
    QCOMPARE(m_core->ClientWidth, vmu::PixelsToUnits(420, window->logicalDpi()));
}

void WindowPlaceTest::aPlaceOffEveryScreenIsIgnored()
{
    QRect desktop;
    // The union covers every screen, so the point below lies beyond all of them. With a single
    // screen of 1920 by 1080 the corner is (1919, 1079) and the remembered position (2419, 1579).
    for (const QScreen* screen : QGuiApplication::screens()) {
        desktop |= screen->geometry();
    }
    settings().setValue(QStringLiteral("MainWindow/position"),
                        desktop.bottomRight() + QPoint(500, 500));
    settings().setValue(QStringLiteral("MainWindow/size"), QSize(420, 500));
    const std::unique_ptr<QtMainWindow> window = open();
    QVERIFY(window != nullptr);
    const double dpi = window->logicalDpi();
    // The remembered size would fit well enough, but it is dropped together with the position.
    QCOMPARE(window->size(), QSize(vmu::UnitsToPixels(4650, dpi), vmu::UnitsToPixels(5520, dpi)));
    QVERIFY(window->screen()->availableGeometry().contains(window->geometry()));
}

void WindowPlaceTest::aPlaceBarelyOnAScreenIsIgnored()
{
    // Only a corner of 10 by 10 pixels would show: too little to grab the window by.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // bottomRight() is the last pixel inside the area: if that is x = 1919, the window starts at
    // 1910 and shows columns 1910 to 1919, ten in all.
    settings().setValue(QStringLiteral("MainWindow/position"), area.bottomRight() - QPoint(9, 9));
    settings().setValue(QStringLiteral("MainWindow/size"), QSize(420, 500));
    const std::unique_ptr<QtMainWindow> window = open();
    QVERIFY(window != nullptr);
    QVERIFY(area.contains(window->geometry()));
}

void WindowPlaceTest::thePlaceIsRememberedForTheNextStart()
{
    {
        // The block destroys the first window before its core is reset below.
        const std::unique_ptr<QtMainWindow> window = open();
        QVERIFY(window != nullptr);
        window->resize(440, 480);
        window->move(60, 20);
        vmu::test::QtTestWindow::settle();
        window->close();
        // close() only hides the window; the object lives until the end of the block, so its place
        // can still be read.
        RememberWindowPlace(*window, settings());
    }
    // Checked before the second start, so a failure shows whether storing or restoring went wrong.
    QCOMPARE(settings().value(QStringLiteral("MainWindow/size")).toSize(), QSize(440, 480));

    // open() builds the new core before it lets go of the old one; resetting first keeps the two
    // from existing together on the same services.
    m_core.reset();
    const std::unique_ptr<QtMainWindow> again = open();
    QVERIFY(again != nullptr);
    QCOMPARE(again->pos(), QPoint(60, 20));
    QCOMPARE(again->size(), QSize(440, 480));
}

QTEST_MAIN(WindowPlaceTest)
#include "window_place_test.moc"
