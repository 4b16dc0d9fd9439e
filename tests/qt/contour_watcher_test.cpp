/*
 * Module folders are created, renamed and removed on disk behind a running window, and the tests
 * check that its lists catch up without losing the selection or the scroll position. Most tests go
 * through startOnD(), which fills the tree, starts the window and the watch, and leaves D
 * selected. A change on disk then leads to a new listing only after a settle time, so results are
 * awaited with QTRY macros, while the core's Listings counter shows how many listings were made.
 * The last tests leave the disk alone and send keys with made-up time stamps to check selection by
 * typed letters.
 */
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <string>

#include "qt/contour_watcher.h"
#include "qt/qt_main_window.h"
#include "qt_test_window.h"
#include "window/frm_main.h"
#include "window/window_mode.h"

using vmu::test::QtTestWindow;
using vmu::test::TestWindow;
namespace fs = std::filesystem;

// The window watches the contour it shows on a temporary tree; the folders are changed from
// here, as another program would change them, while the window runs.
class ContourWatcherTest : public QObject {
    Q_OBJECT

private slots:
    void aModuleFolderCreatedOutsideIsListedWithTheSelectionKept();
    void aSelectedModuleFolderRemovedOutsideLeavesItsNeighbourSelected();
    void aModuleFolderRenamedOutsideIsListedUnderItsNewName();
    void aMoveMadeOutsideTakesTheEntryToTheReserveList();
    void aBurstOfChangesCostsOneListing();
    void aModuleFolderUnpackedInStepsIsListedOnceItsDescriptorIsThere();
    void nothingIsListedWhileABoxIsOpenAndTheListingFollowsItsClosing();
    void theWindowsOwnMoveIsNotListedAgain();
    void theScrollPositionStaysOverANewListing();
    void ctrlRListsAgainByHand();
    void lettersTypedInARunSelectTheFirstEntryBeginningWithThem();
    void aLetterAfterAPauseStartsANewRun();
};

namespace {

// An upper limit, not a delay: the QTRY macros poll and go on as soon as the condition holds, so
// only a failing check takes the full three seconds.
constexpr int kWaitMs = 3000;

// The texts come in row order, so one comparison checks the order of the entries as well as which
// ones are there.
QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts.append(list->item(row)->text());
    }
    return texts;
}

// Without a current item this gives an empty string, so a lost selection fails a comparison with a
// message instead of crashing the test.
QString currentText(const QListWidget* list)
{
    return list->currentItem() != nullptr ? list->currentItem()->text() : QString();
}

// Serves two purposes: before start() it fills the library, and after it the same write plays the
// other program. With installed false the module belongs to the reserve.
void addBible(const TestWindow& t, const std::string& name, bool installed = true)
{
    t.module(name, TestWindow::descriptor("Bible " + name, true, 66), installed);
}

/// Bibles B, D and F installed, R in reserve; the Bibles chosen from the keyboard, D selected
/// in the installed list, the window watching.
void startOnD(QtTestWindow& w)
{
    for (const char* name : {"B", "D", "F"}) {
        addBible(w.t, name);
    }
    addBible(w.t, "R", false);
    QVERIFY(w.start());
    w.window->watchContour();
    w.chooseBiblesFromTheKeyboard();
    QCOMPARE(w.core->Contour(), 1);
    QCOMPARE(w.focused(), w.window->list(0));
    // One step down from B. D is chosen because it has a neighbour on either side, so entries can
    // come and go around it.
    w.press(Qt::Key_Down);
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("D"));
}

/// A key typed into a list with the text and the time stamp given.
void typeAt(QWidget* target, const QString& text, quint64 time)
{
    // The key code is unknown on purpose: the list has to go by the event's text, which also works
    // for Cyrillic letters.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    // Setting the stamp by hand lets a test place two letters 400 or 1500 ms apart without
    // waiting.
    press.setTimestamp(time);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    release.setTimestamp(time + 5);
    QApplication::sendEvent(target, &release);
    QtTestWindow::settle();
}

}  // namespace

void ContourWatcherTest::aModuleFolderCreatedOutsideIsListedWithTheSelectionKept()
{
    QtTestWindow w;
    startOnD(w);
    addBible(w.t, "A");
    // A sorts before B, so D moves from row 1 to row 2. A selection kept by row number would end
    // up on B.
    QTRY_COMPARE_WITH_TIMEOUT(rows(w.window->list(0)), QStringList({"A", "B", "D", "F"}), kWaitMs);
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("D"));
    QCOMPARE(w.window->title(0)->text(), QStringLiteral("Установлено: 4"));
    QCOMPARE(w.focused(), w.window->list(0));
    QCOMPARE(w.core->Pane, 0);
}

void ContourWatcherTest::aSelectedModuleFolderRemovedOutsideLeavesItsNeighbourSelected()
{
    QtTestWindow w;
    startOnD(w);
    fs::remove_all(w.t.tree.path("D"));
    QTRY_COMPARE_WITH_TIMEOUT(rows(w.window->list(0)), QStringList({"B", "F"}), kWaitMs);
    // D stood in row 1 of B, D, F; once it is gone, F has moved up into that row.
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("F"));
    QVERIFY(w.window->infoPane()->toPlainText().contains(QStringLiteral("Bible F")));
}

void ContourWatcherTest::aModuleFolderRenamedOutsideIsListedUnderItsNewName()
{
    QtTestWindow w;
    startOnD(w);
    fs::rename(w.t.tree.path("B"), w.t.tree.path("G"));
    // G sorts last, so D goes from row 1 up to row 0 and must still be the current entry.
    QTRY_COMPARE_WITH_TIMEOUT(rows(w.window->list(0)), QStringList({"D", "F", "G"}), kWaitMs);
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("D"));
}

void ContourWatcherTest::aMoveMadeOutsideTakesTheEntryToTheReserveList()
{
    QtTestWindow w;
    startOnD(w);
    // The name of the descriptor decides the list: with velmora.ini the module is installed, with
    // velmora it is in reserve.
    fs::rename(w.t.tree.path("F/velmora.ini"), w.t.tree.path("F/velmora"));
    QTRY_COMPARE_WITH_TIMEOUT(rows(w.window->list(1)), QStringList({"F", "R"}), kWaitMs);
    // Compared without another wait: once F shows in the reserve list, the installed list must
    // already have dropped it.
    QCOMPARE(rows(w.window->list(0)), QStringList({"B", "D"}));
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("D"));
}

void ContourWatcherTest::aBurstOfChangesCostsOneListing()
{
    QtTestWindow w;
    startOnD(w);
    const auto listings = w.core->Listings;
    // Changes closer together than the settle time, as an unpacking program makes them.
    for (int i = 0; i < 20; ++i) {
        addBible(w.t, "New" + std::to_string(i));
        // Pauses after i = 4, 9, 14 and 19. During them the event loop runs, so the watcher can
        // receive notices in the middle of the burst.
        if (i % 5 == 4) {
            QTest::qWait(50);
        }
    }
    // The three Bibles from startOnD() and the twenty new ones make 23.
    QTRY_COMPARE_WITH_TIMEOUT(w.window->list(0)->count(), 23, kWaitMs);
    // Leaves time for a surplus second listing to happen, which would otherwise come after the
    // counter is compared.
    QTest::qWait(2 * w.window->contourWatcher()->settleTime());
    QCOMPARE(w.core->Listings, listings + 1);
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("D"));
}

void ContourWatcherTest::aModuleFolderUnpackedInStepsIsListedOnceItsDescriptorIsThere()
{
    QtTestWindow w;
    startOnD(w);
    const auto listings = w.core->Listings;
    // The folder first, as an unpacking program makes it; listed, it holds nothing to list.
    w.t.tree.dir("E");
    // Waiting for this listing keeps the two steps apart. If they fell into one settle time, the
    // test would not show that a folder found empty is looked at again.
    QTRY_COMPARE_WITH_TIMEOUT(w.core->Listings, listings + 1, kWaitMs);
    QCOMPARE(w.window->list(0)->count(), 3);
    // Its descriptor a while later: the new folder is watched by now.
    w.t.tree.dir("E/pages");
    addBible(w.t, "E");
    QTRY_COMPARE_WITH_TIMEOUT(rows(w.window->list(0)), QStringList({"B", "D", "E", "F"}), kWaitMs);
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("D"));
}

void ContourWatcherTest::nothingIsListedWhileABoxIsOpenAndTheListingFollowsItsClosing()
{
    QtTestWindow w;
    startOnD(w);
    const auto listings = w.core->Listings;
    QDialog box(w.window.get());
    box.setModal(true);
    box.show();
    // The box has to be the active modal widget before the folder changes, or the listing could
    // start before anything holds it back.
    QTRY_VERIFY(QApplication::activeModalWidget() == &box);
    addBible(w.t, "A");
    // Four settle times without a listing show that it is held back and not just late.
    QTest::qWait(4 * w.window->contourWatcher()->settleTime());
    QCOMPARE(w.core->Listings, listings);
    QCOMPARE(w.window->list(0)->count(), 3);

    box.close();
    QTRY_COMPARE_WITH_TIMEOUT(w.window->list(0)->count(), 4, kWaitMs);
    // Exactly one more: the change made while the box was open is listed once, after the closing.
    QCOMPARE(w.core->Listings, listings + 1);
}

void ContourWatcherTest::theWindowsOwnMoveIsNotListedAgain()
{
    QtTestWindow w;
    startOnD(w);
    const auto listings = w.core->Listings;
    w.press(Qt::Key_F6);
    QVERIFY(w.t.tree.exists("D/velmora"));
    QCOMPARE(rows(w.window->list(1)), QStringList({"D", "R"}));
    // Taken after F6, so the comparison below covers only what happens during the wait and not the
    // move itself.
    const auto revisions = std::make_pair(w.core->List1[0].revision(), w.core->List1[1].revision());
    QTest::qWait(4 * w.window->contourWatcher()->settleTime());
    QCOMPARE(w.core->Listings, listings);
    QCOMPARE(std::make_pair(w.core->List1[0].revision(), w.core->List1[1].revision()), revisions);

    // The watch still sees what others do after it.
    addBible(w.t, "A");
    // D is absent because F6 has put it in reserve; only A is new.
    QTRY_COMPARE_WITH_TIMEOUT(rows(w.window->list(0)), QStringList({"A", "B", "F"}), kWaitMs);
}

void ContourWatcherTest::theScrollPositionStaysOverANewListing()
{
    QtTestWindow w;
    for (int i = 0; i < 200; ++i) {
        // Starting at 1000 gives each name four digits, M1000 to M1199, so alphabetical order is
        // also numerical order.
        addBible(w.t, "M" + std::to_string(1000 + i));
    }
    QVERIFY(w.start());
    w.window->watchContour();
    w.chooseBiblesFromTheKeyboard();
    QListWidget* list = w.window->list(0);
    for (int i = 0; i < 120; ++i) {
        QTest::keyClick(list, Qt::Key_Down);
    }
    // Up into the middle of the rows shown: the list scrolled down, the selection not at an
    // edge, where showing it would not move the rows.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(list, Qt::Key_Up);
    }
    QtTestWindow::settle();
    const QString selected = currentText(list);
    const int top = list->indexAt(QPoint(0, 0)).row();
    // If the list had not scrolled, an unchanged position would prove nothing.
    QVERIFY(top > 0);
    const QString topText = list->item(top)->text();

    addBible(w.t, "A");  // sorts first: every row moves down by one
    QTRY_COMPARE_WITH_TIMEOUT(list->count(), 201, kWaitMs);
    QCOMPARE(currentText(list), selected);
    // Compared by text, since the row at the top now has the number top + 1.
    QCOMPARE(list->item(list->indexAt(QPoint(0, 0)).row())->text(), topText);
}

void ContourWatcherTest::ctrlRListsAgainByHand()
{
    QtTestWindow w;
    startOnD(w);
    w.window->contourWatcher()->setSettleTime(60 * 60 * 1000);  // the watch out of the way
    addBible(w.t, "E");
    w.press(Qt::Key_R, Qt::ControlModifier);
    // No waiting here: the listing has to be complete when the key press returns.
    QCOMPARE(rows(w.window->list(0)), QStringList({"B", "D", "E", "F"}));
    QCOMPARE(currentText(w.window->list(0)), QStringLiteral("D"));
    QCOMPARE(w.t.beeper.beeps, 0);
}

void ContourWatcherTest::lettersTypedInARunSelectTheFirstEntryBeginningWithThem()
{
    QtTestWindow w;
    for (const char* name : {"Kjv", "Kol", "Rst", "Ель", "Ёж"}) {
        addBible(w.t, name);
    }
    QVERIFY(w.start());
    w.chooseBiblesFromTheKeyboard();
    QListWidget* list = w.window->list(0);
    QCOMPARE(w.focused(), list);

    typeAt(list, QStringLiteral("k"), 10000);
    QCOMPARE(currentText(list), QStringLiteral("Kjv"));
    // 400 ms after the k the run goes on, so "ko" is looked for and Kjv no longer fits.
    typeAt(list, QStringLiteral("o"), 10400);
    QCOMPARE(currentText(list), QStringLiteral("Kol"));
    QCOMPARE(w.core->List1[0].selectedText(), std::string("Kol"));
    // More than nine seconds later a new run begins. "еж" passes over Ель and finds Ёж, so е
    // matches ё and case does not count.
    typeAt(list, QStringLiteral("е"), 20000);
    typeAt(list, QStringLiteral("ж"), 20300);
    QCOMPARE(currentText(list), QStringLiteral("Ёж"));
    QVERIFY(w.window->infoPane()->toPlainText().contains(QStringLiteral("Bible Ёж")));
    QCOMPARE(w.t.beeper.beeps, 0);

    // Still in the run, "ежx" fits no entry: the selection stays, one beep sounds and the refusal
    // line appears.
    typeAt(list, QStringLiteral("x"), 20500);
    QCOMPARE(currentText(list), QStringLiteral("Ёж"));
    QCOMPARE(w.t.beeper.beeps, 1);
    QVERIFY(w.window->refusalLine()->isVisible());
}

void ContourWatcherTest::aLetterAfterAPauseStartsANewRun()
{
    QtTestWindow w;
    for (const char* name : {"Kjv", "Kol", "Rst"}) {
        addBible(w.t, name);
    }
    QVERIFY(w.start());
    w.chooseBiblesFromTheKeyboard();
    QListWidget* list = w.window->list(0);
    typeAt(list, QStringLiteral("k"), 10000);
    // After 1500 ms the k is forgotten. As a run, "kr" would match none of the three names, so
    // reaching Rst proves that r was taken alone.
    typeAt(list, QStringLiteral("r"), 11500);
    QCOMPARE(currentText(list), QStringLiteral("Rst"));
}

QTEST_MAIN(ContourWatcherTest)
#include "contour_watcher_test.moc"
