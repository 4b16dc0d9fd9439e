/*
 * Runs the main window with its core on a test library, sends it key presses and mouse clicks, and
 * checks that widgets and core state agree. Input travels from the widget to the core, and the
 * core's state then comes back to the widgets, so many tests check both ends. Each test, and each
 * row of the key table, makes its own QtTestWindow, so nothing carries over. The order in a test
 * is: fill the library if one is needed, start(), then send input. Sizes in the core are in its
 * own units and are converted with the window's DPI before being compared with pixels.
 */
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include "qt/pixel_mapping.h"
#include "qt/splitter_grip.h"
#include "qt_test_window.h"
#include "window/help_text.h"

using vmu::Control;
using vmu::test::QtTestWindow;

// Lets a list of key codes be a column type of the data table and be read back by QFETCH.
Q_DECLARE_METATYPE(QList<int>)

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void tabMovesToTheReserveListWhoseTitleTurnsBold();
    void choosingAContourWithTheMouseMovesTheFocusToTheLowerButton();
    void f9OpensTheDropDownListAndAChoiceThereKeepsTheFocus();
    void clickingAListEntryFillsTheInfoPane();
    void aTypedLetterJumpsToTheFirstEntryStartingWithIt();
    void aKeyThatChangesNothingDoesNotSetTheTextPaneAgain();
    void theWindowsCloseCommandEndsTheProgram();
    void controlsStandWhereTheCoreLaysThemOut();
    void aWindowTooNarrowSpringsBackToTheMinimumWidth();
    void draggingTheGripToTheLeftStopsTheListAtItsMinimum();
    void theCheckListShowsTheCoresTicksAndReportsTheUsersOnes();
    void categoryEditingTicksWithSpaceSavesWithEnterAndClosesWithEsc();
};

void MainWindowTest::keys_data()
{
    // Each row starts from a fresh window, presses the keys in order and gives the state expected
    // after the last one. The mode is the core's number: 2 is the normal window, 0 and 1 are quick
    // view opened from the left and the right list, and 3 is the help.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("upperButton");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("helpSelected");
    QTest::addColumn<bool>("closed");

    const QString move = QStringLiteral("Перенести (F6) >>");
    const QString moveBack = QStringLiteral("<< Перенести (F6)");
    const QString closeView = QStringLiteral("Закрыть (F10)");
    QTest::newRow("nothing") << QList<int>{} << 2 << move << "List1_0" << false << false;
    QTest::newRow("F1 shows the help")
        << QList<int>{Qt::Key_F1} << 3 << closeView << "Text2" << true << false;
    // F1 alone leaves the focus on Text2, so this row and the next two also show that leaving the
    // help brings it back to the list.
    QTest::newRow("F1 then F10") << QList<int>{Qt::Key_F1, Qt::Key_F10} << 2 << move << "List1_0"
                                 << false << false;
    QTest::newRow("F1 then Esc") << QList<int>{Qt::Key_F1, Qt::Key_Escape} << 2 << move << "List1_0"
                                 << false << false;
    QTest::newRow("F1 then Enter")
        << QList<int>{Qt::Key_F1, Qt::Key_Return} << 2 << move << "List1_0" << false << false;
    // The upper button's caption follows the list last entered: after a second Tab the focus is on
    // the combo, but the caption still points back from the reserve.
    QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << 2 << moveBack << "List1_1" << false << false;
    QTest::newRow("Tab Tab") << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << 2 << moveBack << "Combo1"
                             << false << false;
    QTest::newRow("Shift+Tab wraps to Text1")
        << QList<int>{Qt::Key_Backtab} << 2 << move << "Text1" << false << false;
    QTest::newRow("F3 quick view")
        << QList<int>{Qt::Key_F3} << 0 << closeView << "List1_0" << false << false;
    QTest::newRow("F3 then Esc") << QList<int>{Qt::Key_F3, Qt::Key_Escape} << 2 << move << "List1_0"
                                 << false << false;
    QTest::newRow("Tab F3 on the reserve")
        << QList<int>{Qt::Key_Tab, Qt::Key_F3} << 1 << closeView << "List1_1" << false << false;
    QTest::newRow("F9 focuses the combo")
        << QList<int>{Qt::Key_F9} << 2 << move << "Combo1" << false << false;
    QTest::newRow("F5 does nothing")
        << QList<int>{Qt::Key_F5} << 2 << move << "List1_0" << false << false;
    // The same key closes an open view in the rows above; only with nothing left to close does it
    // end the program.
    QTest::newRow("Esc ends the program")
        << QList<int>{Qt::Key_Escape} << 2 << move << "List1_0" << false << true;
}

void MainWindowTest::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, mode);
    QFETCH(QString, upperButton);
    QFETCH(QString, focus);
    QFETCH(bool, helpSelected);
    QFETCH(bool, closed);

    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    for (int key : keys) {
        w.press(static_cast<Qt::Key>(key));
        // An open drop-down list would take the next key itself, and F9 opens one. Hiding it
        // chooses nothing, so the row's state stays as the key left it.
        if (w.window->combo()->view()->isVisible()) {
            w.window->combo()->hidePopup();
        }
    }

    QCOMPARE(int(w.core->Mode), mode);
    QCOMPARE(w.core->HelpEntrySelected(), helpSelected);
    QCOMPARE(w.core->CloseRequested, closed);
    QCOMPARE(w.window->isVisible(), !closed);
    QCOMPARE(w.window->upperButton()->text(), upperButton);
    QVERIFY(w.focused() != nullptr);
    QCOMPARE(w.focused()->objectName(), focus);
    // The widget with the keyboard focus must also be the one the core believes has it, otherwise
    // later keys would be handled for the wrong control.
    QCOMPARE(w.focused(), w.window->widgetFor(w.core->Focus));
    // A child of a closed window is not visible whatever the core says of it, hence the check on
    // closed.
    QCOMPARE(w.window->textPane()->isVisible(), w.core->Text2.visible && !closed);
    if (helpSelected) {
        // The core's text parts lines with CR LF while the widget gives back bare line feeds, so
        // the expected text is converted first.
        QCOMPARE(w.window->textPane()->toPlainText(),
                 QString::fromStdString(vmu::HelpText(w.core->RootPath)).replace("\r\n", "\n"));
        // The help is the last entry of the combo, after the contours.
        QCOMPARE(w.window->combo()->currentIndex(), w.window->combo()->count() - 1);
    }
}

void MainWindowTest::tabMovesToTheReserveListWhoseTitleTurnsBold()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QVERIFY(w.window->title(0)->font().bold());
    QCOMPARE(w.window->list(0)->currentRow(), 0);

    w.press(Qt::Key_Tab);

    QCOMPARE(w.focused(), w.window->list(1));
    QVERIFY(w.window->title(1)->font().bold());
    QVERIFY(!w.window->title(0)->font().bold());
    QCOMPARE(w.window->title(1)->text(), QStringLiteral("Резерв: 1"));
    QCOMPARE(w.window->upperButton()->text(), QStringLiteral("<< Перенести (F6)"));
    QCOMPARE(w.window->list(1)->currentRow(), 0);
    // Only the list with the focus shows a selection; the left one must drop its own when the
    // reserve is entered.
    QVERIFY(w.window->list(0)->selectedItems().isEmpty());
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Gamma, 3 слова"));
}

void MainWindowTest::choosingAContourWithTheMouseMovesTheFocusToTheLowerButton()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QComboBox* combo = w.window->combo();

    // This opens the list by mouse, unlike F9: a choice made here moves the focus on, while one
    // made after F9 leaves it on the combo.
    QTest::mouseClick(combo, Qt::LeftButton);
    w.settle();
    QCOMPARE(w.core->Focus, Control::Combo1);
    QTRY_VERIFY(combo->view()->isVisible());
    // An open drop-down list takes a release only once a double click is no longer possible.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QAbstractItemView* popup = combo->view();
    // Row 1 of the popup is the contour that holds just RST in the small library. The rectangle is
    // in viewport coordinates, so the click goes to the viewport.
    const QRect bibles = popup->visualRect(popup->model()->index(1, 0));
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, Qt::NoModifier, bibles.center());
    w.settle();

    QCOMPARE(w.core->Contour(), 1);
    QCOMPARE(w.window->list(0)->count(), 1);
    QCOMPARE(w.window->list(0)->item(0)->text(), QStringLiteral("RST"));
    QCOMPARE(w.window->title(0)->text(), QStringLiteral("Установлено: 1"));
    // The Tab the choice sent has moved the focus on to the next control.
    QCOMPARE(w.core->Focus, Control::Command2);
    QCOMPARE(w.focused(), w.window->lowerButton());
}

void MainWindowTest::f9OpensTheDropDownListAndAChoiceThereKeepsTheFocus()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());

    w.press(Qt::Key_F9);

    QComboBox* combo = w.window->combo();
    QCOMPARE(w.focused(), combo);
    QTRY_VERIFY(combo->view()->isVisible());
    // The popup is a window of its own, so keys must be sent there while it is open, although the
    // focus widget is still the combo.
    QCOMPARE(w.keyboardTarget()->window(), combo->view()->window());
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);

    QVERIFY(!combo->view()->isVisible());
    QCOMPARE(w.core->Contour(), 1);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(w.core->Focus, Control::Combo1);
    QCOMPARE(w.focused(), combo);
}

void MainWindowTest::clickingAListEntryFillsTheInfoPane()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    // Row 0 is selected at the start, so the pane is already filled before any click.
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Alpha, 2 слова"));

    w.clickRow(w.window->list(0), 1);
    QCOMPARE(w.core->List1[0].selected, 1);
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Beta, 1 слово"));

    // A click on the other list moves the focus there first, then picks the row.
    w.clickRow(w.window->list(1), 0);
    QCOMPARE(w.core->Focus, Control::List1);
    QCOMPARE(w.core->Pane, 1);
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Gamma, 3 слова"));
    QVERIFY(w.window->list(0)->selectedItems().isEmpty());
}

void MainWindowTest::aTypedLetterJumpsToTheFirstEntryStartingWithIt()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());

    // The typed letter is lower case and the entry is Beta, so the search must ignore case.
    w.type('b');

    QCOMPARE(w.window->list(0)->currentRow(), 1);
    QCOMPARE(w.core->List1[0].selected, 1);
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Beta, 1 слово"));
}

void MainWindowTest::aKeyThatChangesNothingDoesNotSetTheTextPaneAgain()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F3);
    QVERIFY(w.window->textPane()->toPlainText().contains(QStringLiteral("Alpha")));
    // The revision counts edits of the document. Setting an equal text again would raise it, where
    // comparing the texts would show no difference.
    const int revision = w.window->textPane()->document()->revision();

    w.press(Qt::Key_F5);

    QCOMPARE(w.window->textPane()->document()->revision(), revision);
}

void MainWindowTest::theWindowsCloseCommandEndsTheProgram()
{
    QtTestWindow w;
    QVERIFY(w.start());
    // close() takes the same way as the window manager's close button, so the core must learn of
    // it through the close event and not from a key.
    w.window->close();
    QVERIFY(w.core->CloseRequested);
    QVERIFY(!w.window->isVisible());
}

void MainWindowTest::controlsStandWhereTheCoreLaysThemOut()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    const double dpi = w.window->logicalDpi();
    // QCOMPARE returns from the lambda only, so after one misplaced control the others are still
    // checked.
    const auto expect = [dpi](QWidget* widget, const vmu::Rect& rect) {
        QCOMPARE(widget->geometry(), vmu::RectToPixels(rect, dpi));
    };
    expect(w.window->combo(), w.core->Combo1.rect);
    expect(w.window->list(0), w.core->List1[0].rect);
    expect(w.window->list(1), w.core->List1[1].rect);
    expect(w.window->title(1), w.core->Label1[1].rect);
    expect(w.window->infoPane(), w.core->Text1.rect);
    expect(w.window->upperButton(), w.core->Command1.rect);
    expect(w.window->lowerButton(), w.core->Command2.rect);
    expect(w.window->splitterGrip(), w.core->Splitter.grip);
    // The lower button ends at the bottom of the window.
    QCOMPARE(w.window->lowerButton()->geometry().bottom() + 1, w.window->height());
    QCOMPARE(w.core->ClientWidth, vmu::PixelsToUnits(w.window->width(), dpi));
}

void MainWindowTest::aWindowTooNarrowSpringsBackToTheMinimumWidth()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    const double dpi = w.window->logicalDpi();

    // 1500 units is half the design's least width of 3000, so the window has to grow again by
    // itself.
    w.window->resize(vmu::UnitsToPixels(1500, dpi), w.window->height());
    w.settle();

    // The least width is the design's, or more where the font needs it for the bold titles.
    const int frame = w.window->frameGeometry().width() - w.window->width();
    // Both sides of the maximum are outer widths: minimumWidth() covers the client area only, so
    // the frame is added to it.
    const int least =
        std::max(vmu::UnitsToPixelsAtLeast(3000, dpi), w.window->minimumWidth() + frame);
    QTRY_COMPARE(w.window->frameGeometry().width(), least);
    QVERIFY(w.core->OuterWidth >= 3000);
    // A width request still standing would resize the window again at a later sync, so it must be
    // back to zero once carried out.
    QCOMPARE(w.core->RequestedOuterWidth, 0);
    QVERIFY(w.core->List1[0].rect.width >= 1500);
}

void MainWindowTest::draggingTheGripToTheLeftStopsTheListAtItsMinimum()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    vmu::SplitterGrip* grip = w.window->splitterGrip();
    // The press point lies an eighth of the way into the grip, at half its height; for a grip 40
    // pixels wide that is x = 5.
    const QPoint inGap(grip->width() / 8, grip->height() / 2);

    QTest::mousePress(grip, Qt::LeftButton, Qt::NoModifier, inGap);
    QVERIFY(w.core->SplitterMoving);
    QVERIFY(w.window->splitterBar()->isVisible());
    // Mouse positions are relative to the grip, so -grip->x() is the left edge of its parent: with
    // the grip at x = 120, the pointer goes to -120, which is 0 there. That is far beyond the
    // least list width, so the core has to stop the bar.
    QTest::mouseMove(grip, QPoint(-grip->x(), inGap.y()));
    QCOMPARE(w.core->Splitter.bar.left, 500);
    QTest::mouseRelease(grip, Qt::LeftButton, Qt::NoModifier, QPoint(-grip->x(), inGap.y()));

    QVERIFY(!w.core->SplitterMoving);
    QVERIFY(!w.window->splitterBar()->isVisible());
    QCOMPARE(w.core->List1[0].rect.width, 1500);
    // The widget must end at the width the core settled on, not where the pointer was released.
    QCOMPARE(w.window->list(0)->width(), vmu::UnitsToPixels(1500, w.window->logicalDpi()));
}

void MainWindowTest::theCheckListShowsTheCoresTicksAndReportsTheUsersOnes()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QListWidget* checks = w.window->checkList();
    // The check list is filled from the start, though it stays hidden until categories are edited.
    QVERIFY(!checks->isVisible());
    QCOMPARE(checks->count(), 2);
    QCOMPARE(checks->item(0)->text(), QStringLiteral("История"));

    // The check list laid over the reserve pane, as category editing lays it.
    w.core->lstCheck.rect = w.core->List1[1].rect;
    w.core->lstCheck.visible = true;
    w.core->lstCheck.items[0].checked = true;
    // The item was written directly and not through a user's action, so changed() is called before
    // sync() brings the state to the widget.
    w.core->lstCheck.changed();
    w.window->sync();
    QVERIFY(checks->isVisible());
    QCOMPARE(checks->geometry(), w.window->list(1)->geometry());
    QCOMPARE(checks->item(0)->checkState(), Qt::Checked);
    QCOMPARE(checks->item(1)->checkState(), Qt::Unchecked);

    // The click gives the row the focus without ticking it. Had it ticked the row too, Space would
    // have cleared the tick again and the check below would fail.
    w.clickRow(checks, 1);
    QCOMPARE(w.core->Focus, Control::lstCheck);
    QCOMPARE(w.core->lstCheck.current, 1);
    w.press(Qt::Key_Space);
    QVERIFY(w.core->lstCheck.items[1].checked);
    // Ticking one row must leave the tick set earlier on the other as it was.
    QVERIFY(w.core->lstCheck.items[0].checked);
    QCOMPARE(checks->item(1)->checkState(), Qt::Checked);
}

void MainWindowTest::categoryEditingTicksWithSpaceSavesWithEnterAndClosesWithEsc()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    // Category editing needs a module selected; this contour has Pilgrim, whose descriptor already
    // names one category.
    w.chooseOtherBooksFromTheKeyboard();
    QCOMPARE(w.core->Contour(), 2);
    QCOMPARE(w.focused(), w.window->list(0));
    QCOMPARE(w.window->list(0)->currentItem()->text(), QStringLiteral("Pilgrim"));

    w.press(Qt::Key_F8);
    QListWidget* checks = w.window->checkList();
    QVERIFY(checks->isVisible());
    // The check list takes the place of the reserve list, so the two must not be visible together.
    QVERIFY(!w.window->list(1)->isVisible());
    QCOMPARE(w.window->title(1)->text(), QStringLiteral("Категории"));
    QCOMPARE(w.window->upperButton()->text(), QStringLiteral("Сохранить (Enter)"));
    QCOMPARE(w.window->lowerButton()->text(), QStringLiteral("Закрыть (F10)"));
    QCOMPARE(checks->item(0)->checkState(), Qt::Checked);  // История, from the descriptor

    w.press(Qt::Key_Tab);  // past the hidden reserve list, on to the combo
    QCOMPARE(w.focused(), w.window->combo());
    // The Tab has moved the focus to the combo, so the click also has to bring it back to the
    // check list before Space and Enter are sent.
    w.clickRow(checks, 1);
    w.press(Qt::Key_Space);
    QVERIFY(w.core->lstCheck.items[1].checked);
    w.press(Qt::Key_Return);
    // The whole file is compared, so saving may change the Categories line and nothing else. The
    // category already there comes first and the new one follows, with a bar before, between and
    // after them.
    QCOMPARE(w.t.tree.readText("Pilgrim/velmora.ini"),
             vmu::test::TestWindow::descriptor("Путешествие пилигрима", false, 1,
                                               "Categories = |История|Отцы Церкви|\r\n"));
    // Enter saves but leaves the editing open; closing it is a separate step.
    QVERIFY(checks->isVisible());

    // The button reads "Закрыть (F10)": Esc closes the editing, not the program.
    w.press(Qt::Key_Escape);
    QVERIFY(!w.core->CloseRequested);
    QCOMPARE(w.core->Mode, vmu::WindowMode::Normal);
    QVERIFY(!checks->isVisible());
    QVERIFY(w.window->list(1)->isVisible());
    // The reserve title, which read "Категории" during editing, has to come back along with the
    // list; this contour has nothing in reserve.
    QCOMPARE(w.window->title(1)->text(), QStringLiteral("Резерв: 0"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
