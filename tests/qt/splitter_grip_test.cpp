/*
 * Asks which widget lies under a point of the grip and presses the mouse there, so a neighbour
 * stacked over part of the grip makes a test fail. A table of fractions supplies the points for
 * the normal mode; the other tests look at the grip beside the quick view and under the help. The
 * drag itself is read from the core: SplitterMoving must be set by the press and cleared by the
 * release.
 */
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "qt/pixel_mapping.h"
#include "qt/splitter_grip.h"
#include "qt_test_window.h"

using vmu::test::QtTestWindow;

/// The grip between the lists takes the pointer over all of its width, lists or not beside it.
class SplitterGripTest : public QObject {
    Q_OBJECT

private slots:
    void aPressAnywhereOnTheGripStartsTheDrag_data();
    void aPressAnywhereOnTheGripStartsTheDrag();
    void theGripStandsOverTheEdgeOfTheQuickView();
    void theHelpTextOverBothListsCoversTheGrip();
};

namespace {

/// The widget the pointer finds at a point of the grip.
QWidget* widgetUnder(const QtTestWindow& w, QPoint onGrip)
{
    // childAt() takes window coordinates, hence the mapping. It respects the stacking order and
    // passes over hidden widgets, so the answer is the one a real pointer would meet.
    return w.window->childAt(w.window->splitterGrip()->mapTo(w.window.get(), onGrip));
}

}  // namespace

void SplitterGripTest::aPressAnywhereOnTheGripStartsTheDrag_data()
{
    QTest::addColumn<double>("across");
    QTest::addColumn<double>("down");
    QTest::newRow("left edge") << 0.0 << 0.5;
    QTest::newRow("middle") << 0.5 << 0.5;
    QTest::newRow("right edge") << 1.0 << 0.5;
    QTest::newRow("middle near the top") << 0.5 << 0.0;
    QTest::newRow("right edge near the bottom") << 1.0 << 1.0;
}

void SplitterGripTest::aPressAnywhereOnTheGripStartsTheDrag()
{
    QFETCH(double, across);
    QFETCH(double, down);
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    vmu::SplitterGrip* grip = w.window->splitterGrip();
    // The expected width goes through the same conversion as the core's units, so the check holds
    // at any screen resolution.
    QCOMPARE(grip->width(),
             vmu::UnitsToPixels(w.core->Splitter.grip.width, w.window->logicalDpi()));
    // Fractions run from the first pixel to the last. For a grip 9 pixels wide, 0.0, 0.5 and 1.0
    // give 0, 4 and 8; without the "- 1" the last would be 9, just outside the widget.
    const QPoint at(qRound(across * (grip->width() - 1)), qRound(down * (grip->height() - 1)));

    QWidget* under = widgetUnder(w, at);
    // A mismatch ends the test here, so the press below is sure to go to the grip, in whose
    // coordinates the point is given.
    QCOMPARE(under, static_cast<QWidget*>(grip));
    QCOMPARE(under->cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(under, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(w.core->SplitterMoving);
    QVERIFY(w.window->splitterBar()->isVisible());
    QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!w.core->SplitterMoving);
}

void SplitterGripTest::theGripStandsOverTheEdgeOfTheQuickView()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F3);
    QVERIFY(w.window->textPane()->isVisible());
    vmu::SplitterGrip* grip = w.window->splitterGrip();
    // Without an overlap the stacking order would not matter and the check below would pass for
    // nothing.
    QVERIFY(grip->geometry().intersects(w.window->textPane()->geometry()));

    const QPoint rightEdge(grip->width() - 1, grip->height() / 2);
    QCOMPARE(widgetUnder(w, rightEdge), static_cast<QWidget*>(grip));
    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, rightEdge);
    QVERIFY(w.core->SplitterMoving);
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, rightEdge);
}

void SplitterGripTest::theHelpTextOverBothListsCoversTheGrip()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F1);
    // The grip is hidden, not just covered, and has to come back when F10 leaves the help.
    QVERIFY(!w.window->splitterGrip()->isVisible());
    w.press(Qt::Key_F10);
    QVERIFY(w.window->splitterGrip()->isVisible());
}

QTEST_MAIN(SplitterGripTest)
#include "splitter_grip_test.moc"
