/*
 * Keyboard moves between the installed list (0) and the reserve list (1) are followed to check
 * that the focus goes with the moved item. After each key the tests compare the core's idea of the
 * focus with the widget that really has it, and often the info pane and the files on disk as well.
 * The same is done in quick view, in category editing, and for undo and redo. Two further tests
 * grab a list's drawn pixels to check that a selection turns grey when its list loses the focus.
 * Each test builds its own window over the small library, so no state passes between them.
 */
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <cstdlib>

#include "qt_test_window.h"
#include "window/window_mode.h"

using vmu::Control;
using vmu::test::QtTestWindow;

namespace {

/// The colour a row of a list is filled with as drawn, halfway down its right end where no
/// text lies: the selection's, on a selected row.
QColor rowFill(QListWidget* view, int row)
{
    const QImage image = view->viewport()->grab().toImage();
    // Cut to the image, because a row may reach beyond the visible part and a pixel outside the
    // image cannot be read.
    const QRect rect = view->visualItemRect(view->item(row)) & image.rect();
    return image.pixelColor(rect.right() - 2, rect.center().y());
}

/// The entries of a list as the window draws them.
QStringList rows(QListWidget* view)
{
    QStringList texts;
    for (int row = 0; row < view->count(); ++row) {
        texts.append(view->item(row)->text());
    }
    return texts;
}

/// Within a few steps on every channel: the style may shade a fill a little.
bool isNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12 &&
           std::abs(a.blue() - b.blue()) <= 12;
}

// Red and blue are each compared with green only, so they may differ by up to 16: (100, 108, 116)
// still counts as grey. White and black pass too, so a test for a grey selection also has to rule
// out the plain background.
bool isGrey(const QColor& colour)
{
    return std::abs(colour.red() - colour.green()) <= 8 &&
           std::abs(colour.green() - colour.blue()) <= 8;
}

}  // namespace

class FocusFollowTest : public QObject {
    Q_OBJECT

private slots:
    void f6MovesTheFocusToTheListThatNowHoldsTheItem();
    void downThenF6AfterAMoveMovesTheItemTheInfoPaneDescribes();
    void inQuickViewF6MovesTheFocusWithTheItem();
    void ctrlZUndoesTheMoveAndTheFocusFollowsTheItemBack();
    void inCategoryEditingF6MovesTheFocusWithTheItem();
    void aListWithoutTheFocusDrawsItsSelectionGrey();
    void escThenTabFromQuickViewGoesToTheReserveList();
    void aTabInQuickViewLeavesTheInstalledListGreyAndEscThenTabGoesOnFromTheCombo();
};

void FocusFollowTest::f6MovesTheFocusToTheListThatNowHoldsTheItem()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QCOMPARE(w.focused(), w.window->list(0));

    w.press(Qt::Key_F6);

    // The core and the widgets keep the focus separately, so both are checked; a change in the
    // core alone would leave the keys going to the old list.
    QCOMPARE(w.core->Focus, Control::List1);
    QCOMPARE(w.focused(), w.window->list(1));
    QCOMPARE(w.window->list(1)->currentItem()->text(), QStringLiteral("a.idx"));
    QVERIFY(w.window->list(1)->currentItem()->isSelected());
    // The list left behind must show no selection, or two rows would look like the target of the
    // next key.
    QVERIFY(w.window->list(0)->selectedItems().isEmpty());
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Alpha, 2 слова"));
    QVERIFY(w.window->title(1)->font().bold());
    QVERIFY(!w.window->title(0)->font().bold());
}

void FocusFollowTest::downThenF6AfterAMoveMovesTheItemTheInfoPaneDescribes()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F6);  // a.idx to the reserve, beside c.idx

    // The reserve now holds a.idx and c.idx with the focus on a.idx, so one step reaches c.idx.
    w.press(Qt::Key_Down);
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Gamma, 3 слова"));
    QCOMPARE(w.window->list(1)->currentItem()->text(), QStringLiteral("c.idx"));
    // The focus is in the reserve list, so the same key now moves the other way. If the focus had
    // stayed behind in the installed list, F6 would act on b.idx and not on the item described in
    // the info pane.
    w.press(Qt::Key_F6);

    QCOMPARE(rows(w.window->list(0)), (QStringList{"b.idx", "c.idx"}));
    QCOMPARE(rows(w.window->list(1)), QStringList{"a.idx"});
    QVERIFY(w.t.tree.exists("Dictionaries/c.idx"));
    QCOMPARE(w.focused(), w.window->list(0));
    QCOMPARE(w.window->list(0)->currentItem()->text(), QStringLiteral("c.idx"));
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Gamma, 3 слова"));
}

void FocusFollowTest::ctrlZUndoesTheMoveAndTheFocusFollowsTheItemBack()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F6);
    QVERIFY(w.t.tree.exists("Dictionaries/Temp/a.idx"));

    w.press(Qt::Key_Z, Qt::ControlModifier);
    // Both paths are checked, since a copy left in Temp would put the item in both places.
    QVERIFY(w.t.tree.exists("Dictionaries/a.idx"));
    QVERIFY(!w.t.tree.exists("Dictionaries/Temp/a.idx"));
    QCOMPARE(w.focused(), w.window->list(0));
    QCOMPARE(w.window->list(0)->currentItem()->text(), QStringLiteral("a.idx"));
    // Only the beginning is compared, so the pane may say more after the message.
    QVERIFY(w.window->infoPane()->toPlainText().startsWith(
        QStringLiteral("Отменено: перенос «a.idx» в резерв")));

    // With Shift the undone move is made again, and the focus crosses to the reserve list a second
    // time.
    w.press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w.t.tree.exists("Dictionaries/Temp/a.idx"));
    QCOMPARE(w.focused(), w.window->list(1));
    QCOMPARE(w.t.beeper.beeps, 0);
}

void FocusFollowTest::inQuickViewF6MovesTheFocusWithTheItem()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F3);
    QCOMPARE(w.core->Mode, vmu::WindowMode::SideViewOfInstalled);

    w.press(Qt::Key_F6);

    // The view changes sides with the item: the mode now names the reserve.
    QCOMPARE(w.core->Mode, vmu::WindowMode::SideViewOfReserve);
    QCOMPARE(w.core->Focus, Control::List1);
    QCOMPARE(w.focused(), w.window->list(1));
    QCOMPARE(w.window->list(1)->currentItem()->text(), QStringLiteral("a.idx"));
    QVERIFY(w.window->textPane()->isVisible());
    // With the reserve list in use, the text pane lies where the installed list was, so their left
    // edges agree.
    QCOMPARE(w.window->textPane()->geometry().left(), w.window->list(0)->geometry().left());

    w.press(Qt::Key_Down);
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Gamma, 3 слова"));
    // Moves c.idx back, which shows that the focus follows in both directions while the view is
    // open.
    w.press(Qt::Key_F6);
    QCOMPARE(rows(w.window->list(0)), (QStringList{"b.idx", "c.idx"}));
    QCOMPARE(w.focused(), w.window->list(0));
    QCOMPARE(w.window->list(0)->currentItem()->text(), QStringLiteral("c.idx"));
}

void FocusFollowTest::inCategoryEditingF6MovesTheFocusWithTheItem()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.chooseOtherBooksFromTheKeyboard();
    QCOMPARE(w.core->Contour(), 2);
    QCOMPARE(w.focused(), w.window->list(0));
    w.press(Qt::Key_F8);
    QVERIFY(w.window->checkList()->isVisible());

    w.press(Qt::Key_F6);

    // The move of a book is a change of its descriptor's name, as with the Bibles; the folder
    // stays where it is.
    QVERIFY(w.t.tree.exists("Pilgrim/velmora"));
    QCOMPARE(w.core->Focus, Control::List1);
    QCOMPARE(w.focused(), w.window->list(1));
    QVERIFY(w.window->list(1)->isVisible());
    // Here the two lists take turns: as the reserve list appears, the installed one is hidden, so
    // a focus left on it would be on an invisible widget.
    QVERIFY(!w.window->list(0)->isVisible());
    QCOMPARE(w.window->list(1)->currentItem()->text(), QStringLiteral("Pilgrim"));
    QVERIFY(w.window->checkList()->isVisible());
    // The check list still describes Pilgrim after the move, with its category ticked.
    QCOMPARE(w.window->checkList()->item(0)->checkState(), Qt::Checked);
}

void FocusFollowTest::aListWithoutTheFocusDrawsItsSelectionGrey()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QListWidget* installed = w.window->list(0);
    // Taken while the list has the focus, as the colour the later fill must differ from.
    const QColor focusedFill = rowFill(installed, 0);
    QVERIFY2(isNear(focusedFill, installed->palette().color(QPalette::Active, QPalette::Highlight)),
             qPrintable(focusedFill.name()));

    // The reserve list's selection, with the focus moved on to the combo.
    w.press(Qt::Key_Tab);
    // The first Tab passes through the reserve list, the second goes on to the combo. The reserve
    // list keeps its row 0 selected, now without the focus.
    w.press(Qt::Key_Tab);
    QCOMPARE(w.focused(), w.window->combo());
    QListWidget* reserve = w.window->list(1);
    QCOMPARE(reserve->currentRow(), 0);
    QVERIFY(reserve->currentItem()->isSelected());

    const QColor unfocusedFill = rowFill(reserve, 0);
    QVERIFY2(isGrey(unfocusedFill), qPrintable(unfocusedFill.name()));
    QVERIFY(!isNear(unfocusedFill, focusedFill));
    // An unselected row on a white background would count as grey, so the fill must also differ
    // from the base colour.
    QVERIFY(!isNear(unfocusedFill, reserve->palette().color(QPalette::Active, QPalette::Base)));
    QVERIFY2(
        isNear(unfocusedFill, reserve->palette().color(QPalette::Inactive, QPalette::Highlight)),
        qPrintable(unfocusedFill.name()));
}

void FocusFollowTest::escThenTabFromQuickViewGoesToTheReserveList()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F3);
    w.press(Qt::Key_Escape);
    QCOMPARE(w.core->Mode, vmu::WindowMode::Normal);
    QCOMPARE(w.focused(), w.window->list(0));

    // Back in the normal mode the reserve list takes the Tab again, which it does not do in quick
    // view.
    w.press(Qt::Key_Tab);

    QCOMPARE(w.core->Focus, Control::List1);
    QCOMPARE(w.focused(), w.window->list(1));
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Gamma, 3 слова"));
}

void FocusFollowTest::aTabInQuickViewLeavesTheInstalledListGreyAndEscThenTabGoesOnFromTheCombo()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QListWidget* installed = w.window->list(0);
    w.press(Qt::Key_F3);
    const QColor focusedFill = rowFill(installed, 0);

    // The reserve list under the view takes no Tab: the focus goes on to the combo, and the
    // installed list shows that it no longer has it.
    w.press(Qt::Key_Tab);
    QCOMPARE(w.core->Focus, Control::Combo1);
    QCOMPARE(w.focused(), w.window->combo());
    // The same row as before, so the focus is what differs between the two fills.
    const QColor unfocusedFill = rowFill(installed, 0);
    QVERIFY2(isGrey(unfocusedFill), qPrintable(unfocusedFill.name()));
    QVERIFY(!isNear(unfocusedFill, focusedFill));

    w.press(Qt::Key_Escape);
    QCOMPARE(w.core->Mode, vmu::WindowMode::Normal);
    QCOMPARE(w.focused(), w.window->combo());
    // Leaving quick view must not bring back the active colour, since the focus is still on the
    // combo.
    QVERIFY(isGrey(rowFill(installed, 0)));
    w.press(Qt::Key_Tab);
    // The order goes on from the combo to the lower button and does not start over at the
    // installed list.
    QCOMPARE(w.core->Focus, Control::Command2);
    QCOMPARE(w.focused(), w.window->lowerButton());
}

QTEST_MAIN(FocusFollowTest)
#include "focus_follow_test.moc"
