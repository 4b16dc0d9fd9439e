#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include "qt_test_window.h"

using vmu::Control;
using vmu::test::QtTestWindow;

class CategoryListTest : public QObject {
    Q_OBJECT

private slots:
    void afterADeletionTheCheckListGivesNoCurrentRowWhenTheFocusComesBack();
    void aNameAddedAfterADeletionGoesToTheEnd();
};

namespace {

/// The category editing of Pilgrim, the one other book of the small library.
QListWidget* OpenCategoryEditing(QtTestWindow& w)
{
    w.chooseOtherBooksFromTheKeyboard();
    w.press(Qt::Key_F8);
    return w.window->checkList();
}

/// Deletes the second category (Отцы Церкви, which no module names) with F8; then the focus
/// leaves the check list and comes back with the window's activation, as when a real input
/// box closes.
void DeleteTheSecondCategory(QtTestWindow& w, QListWidget* checks)
{
    w.clickRow(checks, 1);
    QCOMPARE(w.core->lstCheck.current, 1);
    w.t.dialogs.inputAnswers.push_back("!Delete!");
    w.press(Qt::Key_F8);
    QCOMPARE(checks->count(), 1);
    w.window->combo()->setFocus(Qt::OtherFocusReason);
    QtTestWindow::settle();
    checks->setFocus(Qt::ActiveWindowFocusReason);
    QtTestWindow::settle();
    QCOMPARE(w.focused(), checks);
}

}  // namespace

void CategoryListTest::afterADeletionTheCheckListGivesNoCurrentRowWhenTheFocusComesBack()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QListWidget* checks = OpenCategoryEditing(w);
    QVERIFY(checks->isVisible());
    DeleteTheSecondCategory(w, checks);

    QCOMPARE(w.core->Focus, Control::lstCheck);
    QCOMPARE(checks->currentRow(), -1);
    QCOMPARE(w.core->lstCheck.current, -1);

    // A second confirmation finds nothing current and deletes nothing.
    w.t.dialogs.inputAnswers.push_back("!Delete!");
    w.press(Qt::Key_F8);
    QCOMPARE(checks->count(), 1);
    QCOMPARE(checks->item(0)->text(), QStringLiteral("История"));
    QCOMPARE(w.t.tree.readText("categories.lst"), std::string("История\r\n"));
    QVERIFY(w.t.dialogs.questions.empty());

    // The down arrow makes the first entry current, the user's choice, which the core hears.
    w.press(Qt::Key_Down);
    QCOMPARE(checks->currentRow(), 0);
    QCOMPARE(w.core->lstCheck.current, 0);
}

void CategoryListTest::aNameAddedAfterADeletionGoesToTheEnd()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QListWidget* checks = OpenCategoryEditing(w);
    DeleteTheSecondCategory(w, checks);

    w.t.dialogs.inputAnswers.push_back("Новая");
    w.press(Qt::Key_F8);
    QCOMPARE(checks->count(), 2);
    QCOMPARE(checks->item(1)->text(), QStringLiteral("Новая"));
    QCOMPARE(w.t.tree.readText("categories.lst"), std::string("История\r\nНовая\r\n"));
}

QTEST_MAIN(CategoryListTest)
#include "category_list_test.moc"
