#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QWindow>

#include "qt_test_window.h"

using vmu::Control;
using vmu::test::QtTestWindow;

// Keys typed while the window is busy wait in the toolkit's queue and are then delivered one
// after the other, each to where the keyboard goes when its turn comes. Posting them to the
// window's native window before anything is processed queues them the same way: the top-level
// window hands each one to the open drop-down list, else to the focused widget. As the
// toolkit does, each press is preceded by its shortcut check, with the same time stamp: the
// open list chooses on that check, and the press follows once the choice has been handled.
class KeysTypedAheadTest : public QObject {
    Q_OBJECT

private slots:
    void f9DownEnterTwiceChoosesTheContoursTypedAndMovesNothing_data();
    void f9DownEnterTwiceChoosesTheContoursTypedAndMovesNothing();
    void enterTypedRightAfterF9ChoosesTheContourInsteadOfMoving();
    void escapeClosesTheListAndTheNextF9OpensItAgain();
};

namespace {

void queueKeys(QtTestWindow& w, const QList<int>& keys)
{
    QWindow* native = w.window->windowHandle();
    static quint64 time = 1000;
    for (int key : keys) {
        const QString text = key == Qt::Key_Return ? QStringLiteral("\r") : QString();
        time += 10;
        for (const QEvent::Type type :
             {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
            event->setTimestamp(type == QEvent::KeyRelease ? time + 5 : time);
            QCoreApplication::postEvent(native, event);
        }
    }
}

}  // namespace

void KeysTypedAheadTest::f9DownEnterTwiceChoosesTheContoursTypedAndMovesNothing_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("contour");
    QTest::addColumn<QString>("firstInstalled");

    QTest::newRow("F9 Down Enter")
        << QList<int>{Qt::Key_F9, Qt::Key_Down, Qt::Key_Return} << 1 << "RST";
    QTest::newRow("F9 Down Enter, twice") << QList<int>{Qt::Key_F9, Qt::Key_Down, Qt::Key_Return,
                                                        Qt::Key_F9, Qt::Key_Down, Qt::Key_Return}
                                          << 2 << "Pilgrim";
    QTest::newRow("F9 Down Down Enter")
        << QList<int>{Qt::Key_F9, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 2 << "Pilgrim";
}

void KeysTypedAheadTest::f9DownEnterTwiceChoosesTheContoursTypedAndMovesNothing()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, contour);
    QFETCH(QString, firstInstalled);

    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QCOMPARE(w.core->Contour(), 0);
    const auto before = w.t.tree.snapshot();

    queueKeys(w, keys);
    QtTestWindow::settle();

    QCOMPARE(w.t.tree.snapshot(), before);
    QCOMPARE(w.core->Contour(), contour);
    QCOMPARE(w.window->combo()->currentIndex(), contour);
    QVERIFY(!w.window->combo()->view()->isVisible());
    QCOMPARE(w.window->list(0)->item(0)->text(), firstInstalled);
    // A choice from the list that F9 opened leaves the focus on Combo1.
    QCOMPARE(w.core->Focus, Control::Combo1);
    QCOMPARE(w.focused(), w.window->combo());
    QCOMPARE(w.t.beeper.beeps, 0);
}

void KeysTypedAheadTest::enterTypedRightAfterF9ChoosesTheContourInsteadOfMoving()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F9);
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);
    QCOMPARE(w.core->Contour(), 1);
    const auto before = w.t.tree.snapshot();

    queueKeys(w, {Qt::Key_F9, Qt::Key_Return});
    QtTestWindow::settle();

    QCOMPARE(w.t.tree.snapshot(), before);
    QCOMPARE(w.core->Contour(), 1);
    QVERIFY(!w.window->combo()->view()->isVisible());
    QCOMPARE(w.core->Focus, Control::Combo1);
}

void KeysTypedAheadTest::escapeClosesTheListAndTheNextF9OpensItAgain()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QComboBox* combo = w.window->combo();

    w.press(Qt::Key_F9);
    QTRY_VERIFY(combo->view()->isVisible());
    w.press(Qt::Key_Escape);
    QVERIFY(!combo->view()->isVisible());
    QVERIFY(!w.core->Combo1.dropped);
    // Nothing drawn afterwards opens it again by itself.
    w.press(Qt::Key_Tab);
    QVERIFY(!combo->view()->isVisible());
    w.press(Qt::Key_Backtab);
    QCOMPARE(w.focused(), combo);
    QVERIFY(!combo->view()->isVisible());

    w.press(Qt::Key_F9);
    QTRY_VERIFY(combo->view()->isVisible());
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);
    QCOMPARE(w.core->Contour(), 1);
    QCOMPARE(w.core->Focus, Control::Combo1);
}

QTEST_MAIN(KeysTypedAheadTest)
#include "keys_typed_ahead_test.moc"
