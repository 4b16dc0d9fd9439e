/*
 * Drives the main window with key presses and compares the accessible names of its controls with
 * the Russian texts expected at that moment. Each test fills a small library, starts the window
 * and only then presses keys, so the counts and captions begin from a known state. The last test
 * asks through QAccessible, the way a screen reader does.
 */
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "qt/splitter_grip.h"
#include "qt_test_window.h"

using vmu::test::QtTestWindow;

/// What a screen reader says for each control: its name, kept in step with what it shows.
class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    void theListsAreNamedByTheirTitlesAndFollowTheCounts();
    void everyControlCarriesAName();
    void theTextPaneIsNamedForWhatItShows();
    void aListUnderASideViewKeepsItsName();
    void theReaderGetsTheNameAndTheSelectedEntry();
};

namespace {

// Reads the widget's own property; the name that Qt hands to a reader is checked separately
// through QAccessible.
QString nameOf(QWidget* widget)
{
    return widget->accessibleName();
}

}  // namespace

void AccessibleNamesTest::theListsAreNamedByTheirTitlesAndFollowTheCounts()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QCOMPARE(nameOf(w.window->list(0)), QStringLiteral("Установлено: 2"));
    QCOMPARE(nameOf(w.window->list(1)), QStringLiteral("Резерв: 1"));
    QCOMPARE(nameOf(w.window->list(0)), w.window->title(0)->text());

    // F6 moves one entry from the first list to the second: 2 and 1 become 1 and 2, and both names
    // must follow.
    w.press(Qt::Key_F6);
    QCOMPARE(nameOf(w.window->list(0)), QStringLiteral("Установлено: 1"));
    QCOMPARE(nameOf(w.window->list(1)), QStringLiteral("Резерв: 2"));
}

void AccessibleNamesTest::everyControlCarriesAName()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    QCOMPARE(nameOf(w.window->combo()), QStringLiteral("Контур"));
    QCOMPARE(nameOf(w.window->infoPane()), QStringLiteral("Сведения о модуле"));
    QCOMPARE(nameOf(w.window->upperButton()), w.window->upperButton()->text());
    QCOMPARE(nameOf(w.window->lowerButton()), QStringLiteral("Выйти"));
    QCOMPARE(nameOf(w.window->checkList()), QStringLiteral("Категории"));
    QCOMPARE(nameOf(w.window->splitterGrip()), QStringLiteral("Граница между списками"));

    w.press(Qt::Key_Tab);
    // The check before Tab compares name and caption with each other and would pass for whatever
    // text they share; this one pins the wording.
    QCOMPARE(nameOf(w.window->upperButton()), QStringLiteral("<< Перенести (F6)"));
}

void AccessibleNamesTest::theTextPaneIsNamedForWhatItShows()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F1);
    QCOMPARE(nameOf(w.window->textPane()), QStringLiteral("Справка"));
    QCOMPARE(nameOf(w.window->upperButton()), QStringLiteral("Закрыть (F10)"));
    // The help has to be closed first; the pane is then named anew for the view.
    w.press(Qt::Key_F10);
    w.press(Qt::Key_F3);
    QCOMPARE(nameOf(w.window->textPane()), QStringLiteral("Просмотр"));
}

void AccessibleNamesTest::aListUnderASideViewKeepsItsName()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    w.press(Qt::Key_F3);
    // The title above the list now belongs to the view, so the list's name can't simply mirror
    // that label.
    QCOMPARE(w.window->title(1)->text(), QStringLiteral("Просмотр"));
    QCOMPARE(nameOf(w.window->list(1)), QStringLiteral("Резерв: 1"));
}

void AccessibleNamesTest::theReaderGetsTheNameAndTheSelectedEntry()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    // Qt owns the interface and caches it; the test must not delete it.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.window->list(0));
    QVERIFY(list != nullptr);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Установлено: 2"));
    QCOMPARE(list->role(), QAccessible::List);
    QAccessibleInterface* selected = list->focusChild();
    QVERIFY(selected != nullptr);
    QCOMPARE(selected->text(QAccessible::Name), QStringLiteral("a.idx"));
}

// Makes main, which runs each private slot as a test. The moc file is included below because the
// Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(AccessibleNamesTest)
#include "accessible_names_test.moc"
