/*
 * Opens the main window on one temporary library, presses Ctrl+O and checks what the library
 * chooser does to it: Return on a recent library replaces lists, counts, categories and title,
 * while Esc leaves them alone. Desktop joins the real Qt dialogs and settings store to the
 * scripted services of TestWindow. The settings are redirected to a temporary folder before the
 * first test and emptied before each one, so nothing remembered passes from test to test.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "events/open_window.h"
#include "listing/library_choice.h"
#include "platform/path_join.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_main_window.h"
#include "qt/qt_settings_store.h"
#include "qt_test_window.h"
#include "window/frm_main.h"

using vmu::test::QtTestWindow;
using vmu::test::TestWindow;

namespace {

// Texts in row order, so a comparison checks the sorting as well as the content.
QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts.append(list->item(row)->text());
    }
    return texts;
}

QStringList entries(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts.append(combo->itemText(i));
    }
    return texts;
}

QString title(const std::string& root)
{
    return QStringLiteral("Менеджер модулей — ") +
           QString::fromStdString(std::string(vmu::PathLeaf(root)));
}

// The window with Qt's own boxes and settings over the scripted rest.
struct Desktop {
    // The order of the members matters: they are destroyed from last to first, so the window goes
    // before the core it was built on, and both go before the dialogs, the settings and the tree.
    TestWindow t;
    vmu::QtDialogs dialogs;
    vmu::QtSettingsStore settings;
    std::unique_ptr<vmu::frmMain> core;
    std::unique_ptr<vmu::QtMainWindow> window;

    bool start()
    {
        const vmu::Services services{t.fs, dialogs, t.shell, settings, t.user, t.beeper, t.busy};
        core = vmu::OpenMainWindow(services, t.tree.root(), /*largeTextOk*/ true);
        window = std::make_unique<vmu::QtMainWindow>(*core);
        dialogs.setParentWidget(window.get());
        // Brings the window up to date before a box covers it. The lambda keeps this, so a started
        // Desktop must stay where it is.
        dialogs.setBeforeShow([this] { window->sync(); });
        window->placeAsCreated();
        window->show();
        // Keyboard focus needs an active window; without one the focus checks below would mean
        // nothing, so the start reports failure instead.
        if (!QTest::qWaitForWindowActive(window.get())) {
            return false;
        }
        QtTestWindow::settle();
        return true;
    }

    template <class T>
    T* child(const char* name) const
    {
        // Finds by type and object name together and gives null when nothing matches; the tests
        // use the result at once, so a renamed widget ends them with a crash.
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    void pressCtrlO()
    {
        // keyClick delivers to the widget it is given, so the focused one is picked, as for a real
        // key press.
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window.get();
        QTest::keyClick(target, Qt::Key_O, Qt::ControlModifier);
        QtTestWindow::settle();
    }
};

}  // namespace

class AnotherLibraryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void ctrlOSwitchesToARecentLibraryWithItsListsCountsAndTitle();
    void escInTheChooserLeavesTheWindowAsItWas();

private:
    QTemporaryDir m_settingsFolder;
};

void AnotherLibraryTest::initTestCase()
{
    // The settings go to a folder of the test's own, never to the user's.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settingsFolder.isValid());
    // Affects only QSettings objects made afterwards, so it must come before a Desktop, whose
    // store is built with it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
    // Proves that the redirection works on this platform. When initTestCase fails, QTest runs none
    // of the tests, so the user's own settings are not touched.
    const QSettings probe(QSettings::UserScope, QStringLiteral("VMU"), QStringLiteral("VMU"));
    QVERIFY2(probe.fileName().startsWith(m_settingsFolder.path()), qPrintable(probe.fileName()));
}

void AnotherLibraryTest::init()
{
    // Removes the folder itself too, hence the mkpath after it. The Esc test counts on this: it
    // expects no remembered library.
    QDir(m_settingsFolder.path()).removeRecursively();
    QDir().mkpath(m_settingsFolder.path());
}

void AnotherLibraryTest::ctrlOSwitchesToARecentLibraryWithItsListsCountsAndTitle()
{
    Desktop d;
    d.t.dictionary("a.idx", "Alpha", 2);
    d.t.tree.text("categories.lst", "История\r\n");
    // Serves only as a second library on disk; its window is never opened.
    TestWindow other;
    other.dictionary("x.idx", "Xi", 1);
    other.dictionary("y.idx", "Ypsilon", 4);
    // The last argument puts the module in reserve: x and y are expected in the first list, z in
    // the second.
    other.dictionary("z.idx", "Zeta", 2, false);
    other.tree.text("categories.lst", "Мистики\r\nОтцы\r\n");
    // Gives the chooser its one entry. The window still opens on its own tree, because start
    // passes that root itself.
    vmu::RememberLibrary(d.settings, other.tree.root());
    QVERIFY(d.start());
    QCOMPARE(d.window->windowTitle(), title(d.t.tree.root()));
    auto* installed = d.child<QListWidget>("List1_0");
    QCOMPARE(rows(installed), QStringList{QStringLiteral("a.idx")});

    QStringList offered;
    bool listFocused = false;
    // Set up before Ctrl+O, which doesn't return until the box is closed. A QVERIFY in here leaves
    // only the lambda, so the findings are carried out in variables and checked afterwards.
    vmu::test::WhenModalAppears([&](QWidget* modal) {
        auto* recent = modal->findChild<QListWidget*>(QStringLiteral("RecentLibraries"));
        QVERIFY(recent != nullptr);
        offered = rows(recent);
        listFocused = QApplication::focusWidget() == recent;
        QTest::keyClick(recent, Qt::Key_Return);
    });
    d.pressCtrlO();

    QCOMPARE(offered, QStringList{QString::fromStdString(other.tree.root())});
    QVERIFY(listFocused);
    QCOMPARE(d.core->RootPath, other.tree.root());
    QCOMPARE(d.window->windowTitle(), title(other.tree.root()));
    QCOMPARE(rows(installed), (QStringList{QStringLiteral("x.idx"), QStringLiteral("y.idx")}));
    QCOMPARE(rows(d.child<QListWidget>("List1_1")), QStringList{QStringLiteral("z.idx")});
    QCOMPARE(d.child<QLabel>("Label1_0")->text(), QStringLiteral("Установлено: 2"));
    QCOMPARE(d.child<QLabel>("Label1_1")->text(), QStringLiteral("Резерв: 1"));
    auto* combo = d.child<QComboBox>("Combo1");
    QCOMPARE(combo->currentIndex(), 0);
    // The indented categories come from the other library's categories.lst; "История" of the first
    // library must be gone.
    QCOMPARE(entries(combo),
             (QStringList{"Словари", "Библии", "Другие книги", "    Мистики", "    Отцы",
                          "    Вне категорий", "Комментарии", "? Справка"}));
    QCOMPARE(d.window->focusWidget(), installed);
    QCOMPARE(installed->currentRow(), 0);
    QCOMPARE(vmu::RememberedLibrary(d.settings), other.tree.root());
    // Newest first. The library just left is listed too, although the test itself remembered only
    // the other one.
    QCOMPARE(vmu::RecentLibraries(d.settings),
             (std::vector<std::string>{other.tree.root(), d.t.tree.root()}));
    QCOMPARE(d.t.beeper.beeps, 0);
}

void AnotherLibraryTest::escInTheChooserLeavesTheWindowAsItWas()
{
    Desktop d;
    d.t.dictionary("a.idx", "Alpha", 2);
    d.t.dictionary("o.idx", "Omega", 1);
    QVERIFY(d.start());
    const QString before = d.window->windowTitle();
    auto* installed = d.child<QListWidget>("List1_0");
    QCOMPARE(installed->currentRow(), 0);

    bool asked = false;
    vmu::test::WhenModalAppears([&](QWidget* modal) {
        // Without this flag the test would also pass if Ctrl+O opened nothing.
        asked = true;
        QTest::keyClick(modal->focusWidget() != nullptr ? modal->focusWidget() : modal,
                        Qt::Key_Escape);
    });
    d.pressCtrlO();

    QVERIFY(asked);
    QCOMPARE(d.core->RootPath, d.t.tree.root());
    QCOMPARE(d.window->windowTitle(), before);
    QCOMPARE(rows(installed), (QStringList{QStringLiteral("a.idx"), QStringLiteral("o.idx")}));
    // Ctrl+O is no "o" typed into the list.
    QCOMPARE(installed->currentRow(), 0);
    QCOMPARE(d.window->focusWidget(), installed);
    QVERIFY(d.window->isVisible());
    QVERIFY(!d.core->CloseRequested);
    // Neither the cancelled choice nor the root given at the start is remembered.
    QCOMPARE(vmu::RememberedLibrary(d.settings), std::string());
}

QTEST_MAIN(AnotherLibraryTest)
#include "another_library_test.moc"
