/*
 * Drives F11 through the real window, with a queued answer in place of the user's typing; the
 * answer must be queued before the key is pressed. Results are listed under the combo's last
 * entry, which shows "!" and the query, while F1 turns that same place into the help entry. A
 * query that finds nothing gives a warning and leaves the contour as it was. One typed in the
 * wrong keyboard layout is searched again as retyped, and a note in the info pane says so.
 */
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "qt_test_window.h"

using vmu::test::QtTestWindow;
using vmu::test::TestWindow;

/// F11 end to end: the query from the input box, the results in the two lists, the keys on them.
class TitleSearchTest : public QObject {
    Q_OBJECT

private slots:
    void f11ListsTheResultsWhichTheKeysWorkOn();
    void nothingFoundInOneContourShowsTheMessageAndKeepsTheContour();
    void aQueryInTheOtherLayoutListsWhatItsRetypingFindsWithANote();
};

void TitleSearchTest::f11ListsTheResultsWhichTheKeysWorkOn()
{
    QtTestWindow w;
    w.smallLibrary();
    // A second title for the query to find, beside RST of the small library; its folder is nested
    // to show how such a name is listed.
    w.t.module("Commentaries/Notes", TestWindow::descriptor("Синодальные толкования", false, 27));
    QVERIFY(w.start());

    // Matches "Синодальные толкования" and "Синодальный" although the letter case differs. The
    // percent sign does not appear in the combo's entry.
    w.t.dialogs.inputAnswers.push_back("синод%");
    w.press(Qt::Key_F11);

    QCOMPARE(w.window->list(0)->count(), 2);
    // The module was created with a forward slash, but the list shows a backslash.
    QCOMPARE(w.window->list(0)->item(0)->text(), QStringLiteral("Commentaries\\Notes"));
    QCOMPARE(w.window->list(0)->item(1)->text(), QStringLiteral("RST"));
    QCOMPARE(w.window->title(0)->text(), QStringLiteral("Установлено: 2"));
    QCOMPARE(w.window->combo()->itemText(w.window->combo()->count() - 1),
             QStringLiteral("! синод"));
    QVERIFY(!w.window->textPane()->isVisible());
    QCOMPARE(w.window->upperButton()->text(), QStringLiteral("Закрыть (F10)"));
    QCOMPARE(w.focused(), static_cast<QWidget*>(w.window->list(0)));

    // The info pane and the quick view act on the found module.
    w.press(Qt::Key_Down);
    QCOMPARE(w.window->infoPane()->toPlainText(),
             QStringLiteral("Синодальные толкования, 27 книг"));
    // The first Down landed on the top result, not past it, so this one reaches RST.
    w.press(Qt::Key_Down);
    QCOMPARE(w.window->infoPane()->toPlainText(), QStringLiteral("Синодальный, ВЗ, НЗ, 66 книг"));
    w.press(Qt::Key_F3);
    QVERIFY(
        w.window->textPane()->toPlainText().contains(QStringLiteral("BibleName = Синодальный")));
    w.press(Qt::Key_F10);
    QCOMPARE(w.core->Mode, vmu::WindowMode::Normal);
    QCOMPARE(w.window->combo()->currentIndex(), w.window->combo()->count() - 1);

    // Leaving the quick view keeps the results listed under the last entry.
    QCOMPARE(w.window->list(0)->count(), 2);

    // F1 shows the help again, and Enter leaves it for the dictionaries.
    w.press(Qt::Key_F1);
    // The help entry has taken the last place, so the results of the search are no longer listed
    // there.
    QCOMPARE(w.window->combo()->itemText(w.window->combo()->count() - 1),
             QStringLiteral("? Справка"));
    w.press(Qt::Key_Return);
    QCOMPARE(w.core->Mode, vmu::WindowMode::Normal);
    QCOMPARE(w.window->combo()->currentIndex(), 0);
}

void TitleSearchTest::nothingFoundInOneContourShowsTheMessageAndKeepsTheContour()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    // Any entry but 0 will do: a search that fell back to the first entry would then fail the
    // index check below.
    w.core->onComboUserChoice(1);
    QtTestWindow::settle();

    w.t.dialogs.inputAnswers.push_back("нет такого");
    w.press(Qt::Key_F11);
    // The count comes first because a mismatch ends the test before the element is read.
    QCOMPARE(w.t.dialogs.warnings.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(w.t.dialogs.warnings[0].text),
             QStringLiteral("Ничего не найдено"));
    QCOMPARE(w.core->Mode, vmu::WindowMode::Normal);
    QCOMPARE(w.window->combo()->currentIndex(), 1);
    QCOMPARE(w.window->list(0)->item(0)->text(), QStringLiteral("RST"));
}

void TitleSearchTest::aQueryInTheOtherLayoutListsWhatItsRetypingFindsWithANote()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());

    // The keys of "Синодальный" pressed in the Latin layout: C gives С, b gives и, y gives н, and
    // so on.
    w.t.dialogs.inputAnswers.push_back("Cbyjlfkmysq%");
    w.press(Qt::Key_F11);

    // The retyped query found something, so the empty first search is told only by the note in the
    // info pane.
    QVERIFY(w.t.dialogs.warnings.empty());
    QCOMPARE(w.window->list(0)->count(), 1);
    QCOMPARE(w.window->list(0)->item(0)->text(), QStringLiteral("RST"));
    QCOMPARE(w.window->combo()->itemText(w.window->combo()->count() - 1),
             QStringLiteral("! Синодальный"));
    QCOMPARE(w.window->infoPane()->toPlainText(),
             QStringLiteral("Ничего не найдено по запросу «Cbyjlfkmysq»; показано найденное по "
                            "«Синодальный»."));
    QCOMPARE(w.focused(), static_cast<QWidget*>(w.window->list(0)));
}

QTEST_MAIN(TitleSearchTest)
#include "title_search_test.moc"
