/*
 * Simulates key presses on a real window to check the label that explains a refused key. Each test
 * starts its own window over the small library, presses a key that the current mode refuses, then
 * looks at the label. Where the wait matters, the duration is set before the press: short if the
 * label must vanish by itself, a minute if it must not. The last test leaves the duration alone to
 * measure the default.
 */
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "qt_test_window.h"

using vmu::test::QtTestWindow;

/// The reason of a refused key, shown where the info pane is for a while beside the beep.
class RefusalLineTest : public QObject {
    Q_OBJECT

private slots:
    void aRefusedKeyShowsItsReasonOverTheInfoPaneWhichComesBackAfterAWhile();
    void theLineGoesAtOnceWhenTheInfoPaneGetsANewText();
    void aRepeatedRefusalShowsTheLineAgain();
    void inTheHelpTheLineStandsOverTheHelpText();
    void theLineStaysThreeSecondsUnlessToldOtherwise();
};

void RefusalLineTest::aRefusedKeyShowsItsReasonOverTheInfoPaneWhichComesBackAfterAWhile()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    // Long enough for the checks right after the press to see the line, and well within the 3000
    // ms allowed below for it to go.
    w.window->setRefusalDuration(300);
    QLabel* line = w.window->refusalLine();
    QPlainTextEdit* info = w.window->infoPane();
    QCOMPARE(info->toPlainText(), QStringLiteral("Alpha, 2 слова"));
    QVERIFY(!line->isVisible());

    w.press(Qt::Key_F8);
    QCOMPARE(w.t.beeper.beeps, 1);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("У словарей нет категорий"));
    // The line covers the pane exactly and leaves its text alone, so hiding the line is enough to
    // bring the old text back.
    QCOMPARE(line->geometry(), info->geometry());
    QCOMPARE(info->toPlainText(), QStringLiteral("Alpha, 2 слова"));

    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 3000);
    QVERIFY(info->isVisible());
    QCOMPARE(info->toPlainText(), QStringLiteral("Alpha, 2 слова"));
}

void RefusalLineTest::theLineGoesAtOnceWhenTheInfoPaneGetsANewText()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    // A minute cannot run out during the test, so the line can go only because of the next key.
    w.window->setRefusalDuration(60000);
    w.press(Qt::Key_F8);
    QVERIFY(w.window->refusalLine()->isVisible());

    w.press(Qt::Key_Down);
    QVERIFY(!w.window->refusalLine()->isVisible());
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Beta, 1 слово"));
}

void RefusalLineTest::aRepeatedRefusalShowsTheLineAgain()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.window->setRefusalDuration(100);
    QLabel* line = w.window->refusalLine();
    w.press(Qt::Key_F8);
    // The first line must be gone before the second press, or the visibility check after it would
    // prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 3000);

    w.press(Qt::Key_F8);
    QCOMPARE(w.t.beeper.beeps, 2);
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("У словарей нет категорий"));
}

void RefusalLineTest::inTheHelpTheLineStandsOverTheHelpText()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.window->setRefusalDuration(60000);
    w.press(Qt::Key_F1);
    QVERIFY(w.window->textPane()->isVisible());

    w.press(Qt::Key_F6);
    QLabel* line = w.window->refusalLine();
    QVERIFY(line->isVisible());
    QCOMPARE(line->text(), QStringLiteral("F6 в справке не переносит"));
    // Later children are drawn over earlier ones.
    const QObjectList& children = w.window->children();
    QVERIFY(children.indexOf(line) > children.indexOf(w.window->textPane()));
    // Being drawn later matters only where the two overlap, so the order check needs this one
    // beside it.
    QVERIFY(w.window->textPane()->geometry().intersects(line->geometry()));
}

void RefusalLineTest::theLineStaysThreeSecondsUnlessToldOtherwise()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F8);
    QLabel* line = w.window->refusalLine();
    // Together with the timeout below this brackets the default: still there after 2.5 seconds,
    // gone by about 4.5.
    QTest::qWait(2500);
    QVERIFY(line->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!line->isVisible(), 2000);
}

QTEST_MAIN(RefusalLineTest)
#include "refusal_line_test.moc"
