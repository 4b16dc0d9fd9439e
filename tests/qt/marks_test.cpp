/*
 * Drives a real main window with key and mouse events and checks how marked entries are drawn,
 * counted and moved. The window tests lay out their files before start(), because start() loads
 * the core from that tree, and then check drawn items, titles or the core's own marks. The input
 * helpers deliver posted events before they return, so a check sees the settled state. Two tests
 * need no window and call the colour and key code functions directly.
 */
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTest>

#include "qt/key_codes.h"
#include "qt/list_filling.h"
#include "qt/whole_name_tooltip.h"
#include "qt_test_window.h"
#include "window/keys.h"

using vmu::test::QtTestWindow;

/// Marked entries: Insert, Ctrl+A and the clicks with Ctrl and Shift, as the list draws them.
class MarksTest : public QObject {
    Q_OBJECT

private slots:
    void insertMarksTheEntryInBoldAndTheLinkColourAndGoesDown();
    void ctrlAMarksTheWholeListAndAgainNothing();
    void ctrlClickTogglesOneAndShiftClickMarksTheRange();
    void f6MovesTheMarkedEntriesWhichStayMarkedInTheOtherList();
    void insertInTheHelpBeepsAndShowsWhy();
    void theMarkColourStandsOutOfADarkBackground();
    void insertAndCtrlAHaveTheirCodesOnARussianLayoutToo();
    void ctrlAInTheInfoPaneSelectsItsTextAndMarksNothing();
    void aMarkedEntryCutByItsBoldFaceShowsItsWholeName();

private:
    // Needs both signs at once, the bold face and the colour that MarkColour derives from this
    // view's palette. A negated call therefore only says that one of the two is absent.
    static bool drawnMarked(const QListWidget* view, int row)
    {
        const QListWidgetItem* item = view->item(row);
        return item->font().bold() &&
               item->foreground().color() == vmu::MarkColour(view->palette());
    }
    // Unlike QtTestWindow::clickRow this one passes modifiers on. The item's rectangle is in
    // viewport coordinates, so the click goes to the viewport, and the row must be scrolled into
    // view first.
    static void clickRow(QtTestWindow& w, QListWidget* view, int row,
                         Qt::KeyboardModifiers modifiers)
    {
        const QPoint centre = view->visualItemRect(view->item(row)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, centre);
        w.settle();
    }
    // Call it before start(). It gives a.idx to e.idx as rows 0 to 4 of the installed list, and an
    // empty Dictionaries/Temp, the folder where F6 puts what it moves to the reserve.
    static void fiveDictionaries(QtTestWindow& w)
    {
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            w.t.dictionary(std::string(name) + ".idx", name, 1);
        }
        w.t.tree.dir("Dictionaries/Temp");
    }
};

void MarksTest::insertMarksTheEntryInBoldAndTheLinkColourAndGoesDown()
{
    QtTestWindow w;
    fiveDictionaries(w);
    QVERIFY(w.start());
    QListWidget* view = w.window->list(0);
    QCOMPARE(view->currentRow(), 0);

    w.press(Qt::Key_Insert);
    QVERIFY(drawnMarked(view, 0));
    QVERIFY(!drawnMarked(view, 1));
    QCOMPARE(view->currentRow(), 1);
    // The number in brackets counts the marked entries and the one before it counts all of them;
    // with no marks the brackets go too, as the Ctrl+A test shows.
    QCOMPARE(w.window->title(0)->text(), QStringLiteral("Установлено: 5 (1)"));
    QVERIFY(w.window->infoPane()->toPlainText().startsWith(QStringLiteral("Отмечено: 1\n")));
    QCOMPARE(w.t.beeper.beeps, 0);
}

void MarksTest::ctrlAMarksTheWholeListAndAgainNothing()
{
    QtTestWindow w;
    fiveDictionaries(w);
    QVERIFY(w.start());
    QListWidget* view = w.window->list(0);
    w.press(Qt::Key_A, Qt::ControlModifier);
    for (int row = 0; row < 5; ++row) {
        QVERIFY(drawnMarked(view, row));
    }
    QCOMPARE(w.window->title(0)->text(), QStringLiteral("Установлено: 5 (5)"));
    w.press(Qt::Key_A, Qt::ControlModifier);
    for (int row = 0; row < 5; ++row) {
        // Looks at the bold face alone, which is stricter here than negating drawnMarked: an entry
        // left bold in another colour would fail.
        QVERIFY(!view->item(row)->font().bold());
    }
    QCOMPARE(w.window->title(0)->text(), QStringLiteral("Установлено: 5"));
}

void MarksTest::ctrlClickTogglesOneAndShiftClickMarksTheRange()
{
    QtTestWindow w;
    fiveDictionaries(w);
    QVERIFY(w.start());
    QListWidget* view = w.window->list(0);
    clickRow(w, view, 1, Qt::ControlModifier);
    QVERIFY(drawnMarked(view, 1));
    QCOMPARE(view->currentRow(), 1);
    // The range runs from the current row, left at 1 by the click before, to row 3 with both ends
    // included, so c.idx is marked without being clicked.
    clickRow(w, view, 3, Qt::ShiftModifier);
    QCOMPARE(w.core->List1[0].markedEntries(),
             (std::vector<std::string>{"b.idx", "c.idx", "d.idx"}));
    // Ctrl on a row already marked takes only that mark away: b, c, d becomes b, d, and the
    // current row still moves to the clicked one.
    clickRow(w, view, 2, Qt::ControlModifier);
    QCOMPARE(w.core->List1[0].markedEntries(), (std::vector<std::string>{"b.idx", "d.idx"}));
    QVERIFY(!drawnMarked(view, 2));
    QCOMPARE(view->currentRow(), 2);
    // A plain click selects as ever and leaves the marks.
    w.clickRow(view, 4);
    QCOMPARE(view->currentRow(), 4);
    QCOMPARE(w.core->List1[0].markedCount(), 2);
}

// Rows 1 and 3 leave a gap between them, so the test tells a move of the marked entries from a
// move of a range or of the current entry alone. Five less two leaves three installed.
void MarksTest::f6MovesTheMarkedEntriesWhichStayMarkedInTheOtherList()
{
    QtTestWindow w;
    fiveDictionaries(w);
    QVERIFY(w.start());
    clickRow(w, w.window->list(0), 1, Qt::ControlModifier);
    clickRow(w, w.window->list(0), 3, Qt::ControlModifier);
    w.press(Qt::Key_F6);
    QListWidget* reserve = w.window->list(1);
    QCOMPARE(reserve->count(), 2);
    QCOMPARE(reserve->item(0)->text(), QStringLiteral("b.idx"));
    QVERIFY(drawnMarked(reserve, 0));
    QVERIFY(drawnMarked(reserve, 1));
    // The current row is the first of the entries that arrived, not the last one clicked.
    QCOMPARE(reserve->currentRow(), 0);
    QCOMPARE(w.window->list(0)->count(), 3);
    QCOMPARE(w.window->title(1)->text(), QStringLiteral("Резерв: 2 (2)"));
    QVERIFY(w.t.tree.exists("Dictionaries/Temp/b.idx"));
    QVERIFY(w.t.tree.exists("Dictionaries/Temp/d.idx"));
}

void MarksTest::insertInTheHelpBeepsAndShowsWhy()
{
    QtTestWindow w;
    fiveDictionaries(w);
    QVERIFY(w.start());
    w.press(Qt::Key_F1);
    w.press(Qt::Key_Insert);
    QCOMPARE(w.t.beeper.beeps, 1);
    QVERIFY(w.window->refusalLine()->isVisible());
    QCOMPARE(w.window->refusalLine()->text(), QStringLiteral("В справке отмечать нечего"));
}

void MarksTest::theMarkColourStandsOutOfADarkBackground()
{
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Link, QColor(0, 0, 255));
    QCOMPARE(vmu::MarkColour(light), QColor(0, 0, 255));
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    // Pure blue has an HSL lightness of 127, too dark for a base of 30, so a lighter colour must
    // come back. The next link colour has a lightness of 167 and is returned unchanged: only a
    // link too dark for its base is altered.
    QVERIFY(vmu::MarkColour(dark).lightness() > QColor(0, 0, 255).lightness());
    dark.setColor(QPalette::Link, QColor(80, 170, 255));
    QCOMPARE(vmu::MarkColour(dark), QColor(80, 170, 255));
}

void MarksTest::insertAndCtrlAHaveTheirCodesOnARussianLayoutToo()
{
    QCOMPARE(vmu::KeyCodeFromQt(Qt::Key_Insert, Qt::NoModifier), vmu::keys::Insert);
    QCOMPARE(vmu::KeyCodeFromQt(Qt::Key_A, Qt::ControlModifier), vmu::keys::CtrlA);
    QCOMPARE(vmu::KeyCodeFromQt(0x0424, Qt::ControlModifier), vmu::keys::CtrlA);  // Ф
    // Without Ctrl the same key gives the plain letter code, so typing A is not taken for the
    // command.
    QCOMPARE(vmu::KeyCodeFromQt(Qt::Key_A, Qt::NoModifier), int('A'));
}

void MarksTest::ctrlAInTheInfoPaneSelectsItsTextAndMarksNothing()
{
    QtTestWindow w;
    fiveDictionaries(w);
    QVERIFY(w.start());
    w.window->infoPane()->setFocus();
    w.settle();
    // The core keeps its own record of the focus. It must have followed the Qt focus into the pane
    // before Ctrl+A is pressed, or the key would be tried against the list.
    QCOMPARE(w.core->Focus, vmu::Control::Text1);
    w.press(Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(w.core->List1[0].markedCount(), 0);
    QVERIFY(w.window->infoPane()->textCursor().hasSelection());
    QCOMPARE(w.t.beeper.beeps, 0);
}

void MarksTest::aMarkedEntryCutByItsBoldFaceShowsItsWholeName()
{
    // Names one letter longer each: one of them just fits in the plain face.
    QtTestWindow w;
    for (int length = 10; length <= 60; ++length) {
        w.t.dictionary("d" + std::string(static_cast<std::size_t>(length), 'x') + ".idx", "D", 1);
    }
    QVERIFY(w.start());
    QListWidget* view = w.window->list(0);
    int fits = -1;
    // Finds the row where whole names end and cut ones begin. The names run from 15 to 65
    // characters, and the bound keeps row + 1 inside the list.
    for (int row = 0; row + 1 < view->count(); ++row) {
        if (!vmu::IsEntryCut(view, row) && vmu::IsEntryCut(view, row + 1)) {
            fits = row;
        }
    }
    // Guards the rest: if every name fitted or every name was cut, there would be no such row and
    // item(-1) would be null.
    QVERIFY(fits >= 0);
    view->scrollToItem(view->item(fits));
    w.settle();
    clickRow(w, view, fits, Qt::ControlModifier);
    QVERIFY(drawnMarked(view, fits));
    // The text and the column are as before; only the wider bold face has made the entry too long,
    // so the cut must be measured in the item's own font.
    QVERIFY(vmu::IsEntryCut(view, fits));
}

QTEST_MAIN(MarksTest)
#include "marks_test.moc"
