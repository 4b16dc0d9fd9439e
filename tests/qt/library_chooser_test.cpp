/*
 * Drives the library chooser dialog with real key and mouse events and checks the folder it ends
 * up with. Each test builds a Shown, which opens the dialog without blocking, and then waits for
 * the window to become active, since focus checks and key presses depend on that. The folder comes
 * either from the list of recent libraries or from a folder asker, which the tests replace with a
 * lambda so that no system dialog appears. Each way out is then checked by the dialog's result
 * together with folder().
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "listing/library_choice_texts.h"
#include "qt/box_fitting.h"
#include "qt/library_chooser.h"

using vmu::LibraryChooser;

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A chooser shown as the library chooser opens, and its parts.
struct Shown {
    // The two pointers below are found among the children of box, so they are valid just as long
    // as it is.
    LibraryChooser box;
    QListWidget* recent = nullptr;
    QPushButton* chooseFolder = nullptr;

    // The parts are looked up by object name, so renaming one in the dialog leaves a null pointer
    // here. open() returns at once, unlike exec(), and so lets the test go on to send events.
    explicit Shown(const QStringList& folders)
        : box(text(vmu::library_choice_texts::kAnotherLibraryText),
              text(vmu::library_choice_texts::kChooserTitle), folders)
    {
        recent = box.findChild<QListWidget*>(QStringLiteral("RecentLibraries"));
        chooseFolder = box.findChild<QPushButton*>(QStringLiteral("ChooseFolder"));
        vmu::FitBoxToScreen(box, nullptr);
        box.open();
    }
};

}  // namespace

class LibraryChooserTest : public QObject {
    Q_OBJECT

private slots:
    void theRecentListHasTheFocusAndEnterTakesTheSelectedFolder();
    void aDoubleClickTakesTheFolder();
    void withoutRecentLibrariesTheButtonHasTheFocus();
    void theButtonStartsAtTheSelectedRecentFolderAndTakesTheAnswer_data();
    void theButtonStartsAtTheSelectedRecentFolderAndTakesTheAnswer();
    void escCancels();
};

void LibraryChooserTest::theRecentListHasTheFocusAndEnterTakesTheSelectedFolder()
{
    Shown s({QStringLiteral("/srv/velmora"), QStringLiteral("/home/reader/Velmora")});
    QVERIFY(QTest::qWaitForWindowActive(&s.box));
    QVERIFY(s.recent != nullptr && s.recent->isVisible());
    QCOMPARE(QApplication::focusWidget(), s.recent);
    QCOMPARE(s.recent->count(), 2);
    QCOMPARE(s.recent->currentRow(), 0);
    const auto* sentence = s.box.findChild<QLabel*>(QStringLiteral("ChooserText"));
    QVERIFY(sentence != nullptr && sentence->wordWrap());
    QCOMPARE(s.chooseFolder->text(), QStringLiteral("Выбрать папку…"));

    // Row 0 is selected at the start, so one Down moves to row 1, and Enter must take the second
    // folder rather than the first.
    QTest::keyClick(s.recent, Qt::Key_Down);
    QTest::keyClick(s.recent, Qt::Key_Return);

    QCOMPARE(s.box.result(), int(QDialog::Accepted));
    // Folders are expected with native separators, so the comparison also holds where the platform
    // writes them as backslashes.
    QCOMPARE(s.box.folder(), QDir::toNativeSeparators(QStringLiteral("/home/reader/Velmora")));
}

void LibraryChooserTest::aDoubleClickTakesTheFolder()
{
    Shown s({QStringLiteral("/srv/velmora"), QStringLiteral("/home/reader/Velmora")});
    QVERIFY(QTest::qWaitForWindowActive(&s.box));
    // visualItemRect gives viewport coordinates, which is why the clicks go to the viewport and
    // not to the list itself.
    const QPoint centre = s.recent->visualItemRect(s.recent->item(1)).center();
    // The toolkit's double-click comes after the first click's press and release.
    QTest::mouseClick(s.recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(s.recent->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(s.box.result(), int(QDialog::Accepted));
    QCOMPARE(s.box.folder(), QDir::toNativeSeparators(QStringLiteral("/home/reader/Velmora")));
}

void LibraryChooserTest::withoutRecentLibrariesTheButtonHasTheFocus()
{
    // With no folders the list still exists as a widget but is hidden, so the focus has to start
    // on the button.
    Shown s({});
    QVERIFY(QTest::qWaitForWindowActive(&s.box));
    QVERIFY(s.recent->isHidden());
    QCOMPARE(QApplication::focusWidget(), s.chooseFolder);
}

// Columns: the recent folders, the folder the asker should be started at, and the asker's answer.
// With no recent folder the start is the home folder; an empty answer stands for a cancelled
// folder chooser.
void LibraryChooserTest::theButtonStartsAtTheSelectedRecentFolderAndTakesTheAnswer_data()
{
    QTest::addColumn<QStringList>("recent");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("answer");
    QTest::newRow("from the recent folder")
        << QStringList{QStringLiteral("/srv/velmora")} << QStringLiteral("/srv/velmora")
        << QStringLiteral("/srv/other");
    QTest::newRow("from the home folder")
        << QStringList{} << QDir::homePath() << QStringLiteral("/srv/other");
    QTest::newRow("the folder chooser cancelled") << QStringList{} << QDir::homePath() << QString();
}

void LibraryChooserTest::theButtonStartsAtTheSelectedRecentFolderAndTakesTheAnswer()
{
    QFETCH(QStringList, recent);
    QFETCH(QString, start);
    QFETCH(QString, answer);
    Shown s(recent);
    QString startedAt;
    // Stands in for the folder chooser: it notes the starting folder and returns the row's answer.
    // It must be set before the button is clicked.
    s.box.setFolderAsker([&](QWidget*, const QString&, const QString& from) {
        startedAt = from;
        return answer;
    });
    QVERIFY(QTest::qWaitForWindowActive(&s.box));

    // click() runs the connected handlers before it returns, so startedAt and the result can be
    // checked straight after.
    s.chooseFolder->click();

    QCOMPARE(startedAt, QDir::toNativeSeparators(start));
    if (answer.isEmpty()) {
        // The box stays for another choice.
        QVERIFY(s.box.isVisible());
        QCOMPARE(s.box.folder(), QString());
    } else {
        QCOMPARE(s.box.result(), int(QDialog::Accepted));
        QCOMPARE(s.box.folder(), QDir::toNativeSeparators(answer));
    }
}

void LibraryChooserTest::escCancels()
{
    Shown s({QStringLiteral("/srv/velmora")});
    QVERIFY(QTest::qWaitForWindowActive(&s.box));
    QTest::keyClick(s.recent, Qt::Key_Escape);
    QVERIFY(!s.box.isVisible());
    QCOMPARE(s.box.result(), int(QDialog::Rejected));
    // Row 0 was selected when Esc was pressed, yet a cancelled dialog must not report it as the
    // chosen folder.
    QCOMPARE(s.box.folder(), QString());
}

QTEST_MAIN(LibraryChooserTest)
#include "library_chooser_test.moc"
