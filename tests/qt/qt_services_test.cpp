#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "qt/application.h"
#include "qt/desktop_services.h"
#include "qt/qt_busy_indicator.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_settings_store.h"
#include "qt/qt_shell.h"
#include "qt_test_window.h"

namespace {

// Drops the & that marks a keyboard shortcut and sorts the texts, because the order of the buttons
// in a box depends on the platform's style.
QStringList buttonTexts(const QList<QAbstractButton*>& buttons)
{
    QStringList texts;
    for (const QAbstractButton* button : buttons) {
        texts.append(button->text().remove(QLatin1Char('&')));
    }
    texts.sort();
    return texts;
}

// Does nothing unless a screenshot folder is set, so an ordinary run leaves no files behind.
void saveShot(QWidget* widget, const QString& name)
{
    const QString folder = vmu::test::ScreenshotFolder();
    if (!folder.isEmpty()) {
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

#ifndef Q_OS_WIN
/// A stand-in xdg-open, a shell script of the body given, first on PATH while it lives.
class StandInOpener {
public:
    // Create it before the document is opened. The old PATH stays behind the new folder because
    // the scripts themselves call dirname, mv and touch.
    explicit StandInOpener(const QByteArray& body) : m_oldPath(qgetenv("PATH"))
    {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\n" + body);
            // The script must be closed before it is run: Linux refuses to execute a file that is
            // still open for writing.
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_oldPath);
    }
    // This body runs before the members are destroyed, so PATH stops naming the folder before
    // QTemporaryDir deletes it.
    ~StandInOpener() { qputenv("PATH", m_oldPath); }
    // A copy would put PATH back a second time, at a moment of its own.
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    /// A file beside the script.
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QByteArray m_oldPath;
};
#endif

}  // namespace

/// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls this by its name, given as a string, so it has to remain a slot that
    // takes one QUrl.
    void open(const QUrl& url) { urls.append(url); }
};

class QtServicesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void questionBoxHasRussianButtonsAndYesAsDefault();
    void questionBoxCancelledWithEscAnswersCancel();
    void warningBoxHasOneOkButtonAndTheWarningIcon();
    void inputBoxReturnsTheTextOrNothingWhenCancelled();
    void settingsRoundTripInTheUserScope();
    void programsStartFromAnArgumentListWithoutAShell();
    void aMissingProgramDoesNotStart();
    void documentsReachTheOpenerByTheExactPath();
    void anOpenerThatFailsIsToldLaterWithItsLastErrorLine_data();
    void anOpenerThatFailsIsToldLaterWithItsLastErrorLine();
    void anOpenerThatFailsLaterShowsOneWarningOverTheWindow();
    void busyIndicatorShowsTheHourglassAndLaterAProgressBox();
    void theProgressBoxNamesTheWorkAndTheItemUnderAWholeTitle();
    void cancellableWorkHasACancelThatTheWorkSeesUntilItEnds();
};

// QtTest runs this once before the other slots. The translation must be in place before a box is
// built, since the later tests expect Russian button texts.
void QtServicesTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(vmu::InstallRussianTranslation(*qApp));
}

void QtServicesTest::questionBoxHasRussianButtonsAndYesAsDefault()
{
    vmu::QtDialogs dialogs;
    // This and the values below start out different from what is expected, so the checks fail if
    // the box or the callback never came.
    bool beforeShowCalled = false;
    dialogs.setBeforeShow([&] { beforeShowCalled = true; });
    QStringList texts;
    bool yesIsDefault = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    vmu::test::WhenModalAppears([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        texts = buttonTexts(box->buttons());
        yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
        icon = box->icon();
        title = box->windowTitle();
        saveShot(box, QStringLiteral("message_box_yes_no_cancel"));
        // No is clicked although Yes is the default, which shows that the answer comes from the
        // button pressed.
        box->button(QMessageBox::No)->click();
    });

    const auto answer = dialogs.askYesNoCancel("Сохранить изменения?", "Менеджер модулей");

    QCOMPARE(answer, vmu::IDialogs::Answer::No);
    QVERIFY(beforeShowCalled);
    QCOMPARE(texts, (QStringList{"Да", "Нет", "Отмена"}));
    QVERIFY(yesIsDefault);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(title, QStringLiteral("Менеджер модулей"));
}

// Esc is an answer too: it must come back as Cancel and not as No, so that a caller can tell
// giving up from refusing.
void QtServicesTest::questionBoxCancelledWithEscAnswersCancel()
{
    vmu::QtDialogs dialogs;
    vmu::test::WhenModalAppears([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    QCOMPARE(dialogs.askYesNoCancel("?", "t"), vmu::IDialogs::Answer::Cancel);
}

void QtServicesTest::warningBoxHasOneOkButtonAndTheWarningIcon()
{
    vmu::QtDialogs dialogs;
    QStringList texts;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    vmu::test::WhenModalAppears([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        texts = buttonTexts(box->buttons());
        icon = box->icon();
        text = box->text();
        saveShot(box, QStringLiteral("message_box_warning"));
        box->button(QMessageBox::Ok)->click();
    });

    dialogs.warning("Файл не найден:\r\nvelmora.exe", "Менеджер модулей");

    QCOMPARE(texts, QStringList{"OK"});
    QCOMPARE(icon, QMessageBox::Warning);
    // The text is passed with a Windows line end and shown with a plain one, so no stray carriage
    // return reaches the label.
    QCOMPARE(text, QStringLiteral("Файл не найден:\nvelmora.exe"));
}

void QtServicesTest::inputBoxReturnsTheTextOrNothingWhenCancelled()
{
    vmu::QtDialogs dialogs;
    QStringList texts;
    QString prompt;
    QString offered;
    vmu::test::WhenModalAppears([&](QWidget* modal) {
        auto* box = qobject_cast<QInputDialog*>(modal);
        QVERIFY(box != nullptr);
        prompt = box->labelText();
        offered = box->textValue();
        // QInputDialog has no call that lists its buttons, so they are taken from the button box
        // inside it.
        texts = buttonTexts(box->findChild<QDialogButtonBox*>()->buttons());
        saveShot(box, QStringLiteral("input_box"));
        box->setTextValue(QStringLiteral("Апологетика"));
        box->accept();
    });
    const auto answer = dialogs.inputBox("Новая категория:", "Категории", "История");
    QCOMPARE(answer, std::optional<std::string>("Апологетика"));
    QCOMPARE(prompt, QStringLiteral("Новая категория:"));
    QCOMPARE(offered, QStringLiteral("История"));
    QCOMPARE(texts, (QStringList{"OK", "Отмена"}));

    vmu::test::WhenModalAppears([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // A cancelled box gives no value at all, neither the offered x nor an empty string.
    QCOMPARE(dialogs.inputBox("?", "t", "x"), std::nullopt);
}

void QtServicesTest::settingsRoundTripInTheUserScope()
{
    vmu::QtSettingsStore store;
    // The fallback is returned only while nothing is stored, so this relies on the clear() at the
    // end of the test having emptied the store after an earlier run.
    QCOMPARE(store.read("VMU", "Common", "ExeName", "default"), std::string("default"));
    QVERIFY(store.write("VMU", "Common", "ExeName", "Велмора.exe"));
    QCOMPARE(store.read("VMU", "Common", "ExeName", "default"), std::string("Велмора.exe"));

    // Reads the value back past the store, which fixes where it is kept: organisation and
    // application VMU, section Common, as Unicode text and not as raw bytes.
    QSettings settings(QSettings::UserScope, QStringLiteral("VMU"), QStringLiteral("VMU"));
    QCOMPARE(settings.value(QStringLiteral("Common/ExeName")).toString(),
             QStringLiteral("Велмора.exe"));
    settings.clear();
}

void QtServicesTest::programsStartFromAnArgumentListWithoutAShell()
{
    const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
    if (touch.isEmpty()) {
        QSKIP("no touch program");
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A shell would split this name and run the command in it.
    const std::string name = "a b; touch hacked $(echo x).txt";
    vmu::QtShell shell;

    // The name is relative, so the file turning up in the temporary folder also shows that the
    // working folder was passed on.
    QVERIFY(shell.startProgram(touch.toStdString(), {name}, folder.path().toStdString(),
                               vmu::IShell::WindowStyle::Minimized));

    // The program runs on its own after startProgram returns, so the file may take a moment to
    // appear.
    QTRY_VERIFY(QFile::exists(folder.filePath(QString::fromStdString(name))));
    // A shell would have made several files, among them a and hacked; exactly one shows that the
    // name stayed a single argument.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
}

void QtServicesTest::aMissingProgramDoesNotStart()
{
    vmu::QtShell shell;
    const vmu::ShellResult result =
        shell.startProgram("/nonexistent/velmora.exe", {}, QDir::tempPath().toStdString(),
                           vmu::IShell::WindowStyle::Normal);
    QVERIFY(!result);
#ifndef Q_OS_WIN
    QCOMPARE(result.reason, std::string("нет такого файла"));
#endif
}

void QtServicesTest::documentsReachTheOpenerByTheExactPath()
{
#ifdef Q_OS_WIN
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    vmu::QtShell shell;
    const std::string path = "C:\\Velmora\\Библии\\WEB\\";
    QVERIFY(shell.openDocument(path));
    // The handler must be removed while the catcher still exists, because QDesktopServices would
    // go on calling it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls[0], QUrl::fromLocalFile(QString::fromStdString(path)));
#else
    // The stand-in keeps the one argument it was given.
    const StandInOpener opener(
        R"(printf '%s' "$1" > "$(dirname "$0")/url.tmp" && mv "$(dirname "$0")/url.tmp" )"
        R"("$(dirname "$0")/url.txt")");
    // The script writes url.tmp first and then renames it, so once url.txt exists it is complete
    // and can be read at once.
    const QString record = opener.filePath(QStringLiteral("url.txt"));
    vmu::QtShell shell;
    // The last one is not UTF-8, as a POSIX file name may be.
    const std::vector<std::string> paths = {"/srv/Velmora/Библии/WEB/", "/srv/a b%#?&;/x.htm",
                                            "/srv/lib\xff\xfe/WEB/"};
    for (const std::string& path : paths) {
        QVERIFY(shell.openDocument(path));
        QTRY_VERIFY(QFile::exists(record));
        QFile file(record);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray encoded = file.readAll();
        file.close();
        // Without this the wait for the next path would end at once on the record of the one
        // before.
        QFile::remove(record);
        QVERIFY(encoded.startsWith("file://"));
        QCOMPARE(QByteArray::fromPercentEncoding(encoded.mid(7)).toStdString(), path);
        // Strict parsing rejects an address with unescaped characters. In the second path an
        // unescaped # or ? would also begin a fragment or a query and cut the file name short.
        const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
        QVERIFY(url.isLocalFile());
        if (path == paths[0]) {
            // A name in UTF-8 goes as it always went.
            QCOMPARE(url, QUrl::fromLocalFile(QString::fromStdString(path)));
        }
    }
#endif
}

void QtServicesTest::anOpenerThatFailsIsToldLaterWithItsLastErrorLine_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");
    // The message ends in a blank line and the wanted line has spaces around it, so the reason
    // must be the last line with text in it, trimmed.
    QTest::newRow("its last error line")
        << QByteArray(
               "printf 'xdg-open: trying\\n  x-terminal-emulator not found  \\n\\n' >&2\n"
               "exit 3\n")
        << QStringLiteral("x-terminal-emulator not found");
    // With nothing on the error output, the reason is built from the program's name and its exit
    // status.
    QTest::newRow("its exit status when it says nothing")
        << QByteArray("exit 4\n") << QStringLiteral("xdg-open завершилась с кодом 4");
    // An empty reason means that no failure may be reported: the exit status decides, and a
    // warning alone is not a failure.
    QTest::newRow("nothing when it succeeds")
        << QByteArray("echo 'a warning of no weight' >&2\nexit 0\n") << QString();
}

// Each body is changed before use: exit 4 becomes a touch of the file ended followed by exit 4.
// The replacement applies wherever the word exit occurs, so a body may use it only as the command.
void QtServicesTest::anOpenerThatFailsIsToldLaterWithItsLastErrorLine()
{
#ifdef Q_OS_WIN
    QSKIP("Windows opens documents through the desktop's own call");
#else
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    // The stand-in marks its end, so that a success is seen to have been told nothing.
    const StandInOpener opener(body.replace("exit", "touch \"$(dirname \"$0\")/ended\"; exit"));
    vmu::QtShell shell;
    QList<QPair<QString, QString> > told;
    // Set before the document is opened, since the report comes later from the event loop and not
    // from the call itself.
    shell.setLateFailure([&told](const std::string& path, const std::string& why) {
        told.append({QString::fromStdString(path), QString::fromStdString(why)});
    });

    // True here only means that the opener was started; how it ended is not known yet.
    QVERIFY(shell.openDocument("/srv/Velmora/Dictionaries/names.htm"));

    QTRY_VERIFY(QFile::exists(opener.filePath(QStringLiteral("ended"))));
    if (reason.isEmpty()) {
        // The file ended is made just before the script exits, so the shell gets some time to
        // notice the exit before the absence of a report counts.
        QTest::qWait(200);
        QVERIFY(told.isEmpty());
    } else {
        QTRY_COMPARE(told.size(), 1);
        QCOMPARE(told[0].first, QStringLiteral("/srv/Velmora/Dictionaries/names.htm"));
        QCOMPARE(told[0].second, reason);
    }
#endif
}

void QtServicesTest::anOpenerThatFailsLaterShowsOneWarningOverTheWindow()
{
#ifdef Q_OS_WIN
    QSKIP("Windows opens documents through the desktop's own call");
#else
    const StandInOpener opener("echo 'x-terminal-emulator not found' >&2\nexit 3\n");
    vmu::test::QtTestWindow w;
    QVERIFY(w.start());
    // Declared after w and so destroyed before it, which keeps the window alive for as long as the
    // services are attached to it.
    vmu::DesktopServices desktop;
    desktop.attachTo(*w.window);
    QStringList boxes;
    // Armed before the document is opened, since the box appears while QTRY_COMPARE below is
    // running the event loop.
    vmu::test::WhenModalAppears([&boxes](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box != nullptr);
        boxes.append(box->windowTitle() + QLatin1Char('|') + box->text());
        box->accept();
    });

    QVERIFY(desktop.shell.openDocument("/srv/Velmora/Библии/WEB/velmora.ini"));

    QTRY_COMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0], QStringLiteral("Открытие|Не удалось открыть:\n/srv/Velmora/Библии/WEB/"
                                      "velmora.ini\nПричина: x-terminal-emulator not found"));
    QTest::qWait(100);
    QCOMPARE(boxes.size(), 1);
#endif
}

void QtServicesTest::busyIndicatorShowsTheHourglassAndLaterAProgressBox()
{
    vmu::QtBusyIndicator busy;
    busy.begin();
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    busy.progress(1, 10);
    // Work that has only just begun shows the cursor alone, so short work never flashes a box.
    QVERIFY(busy.progressBox() == nullptr);

    // Longer than the delay before the box may appear. The wait alone does not bring it up; the
    // next progress call does.
    QTest::qWait(600);
    busy.progress(5, 10);
    QVERIFY(busy.progressBox() != nullptr);
    QCOMPARE(busy.progressBox()->value(), 5);
    busy.progress(6, 10);  // too soon after the last one: not drawn
    QCOMPARE(busy.progressBox()->value(), 5);

    busy.end();
    QVERIFY(busy.progressBox() == nullptr);
    // Every begin needs its end: the hourglass is an application-wide override and would otherwise
    // stay after the work.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void QtServicesTest::theProgressBoxNamesTheWorkAndTheItemUnderAWholeTitle()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Менеджер модулей"));
    vmu::QtBusyIndicator busy;
    // The box takes its title from this window, which need not be shown for that.
    busy.setParentWidget(&window);
    busy.beginWork("Создаётся оглавление");
    QTest::qWait(600);
    busy.progressAt(1, 10, "Библии: RST");
    QProgressDialog* box = busy.progressBox();
    QVERIFY(box != nullptr);
    QCOMPARE(box->labelText(), QStringLiteral("Создаётся оглавление\nБиблии: RST"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Менеджер модулей"));
    QFont bold = box->font();
    bold.setBold(true);
    // The title is measured in bold, the wider face, and the box must be over twice that width,
    // which leaves room for the frame and its buttons beside a whole title.
    QVERIFY2(box->width() > QFontMetrics(bold).horizontalAdvance(box->windowTitle()) * 2,
             qPrintable(QString::number(box->width())));
    saveShot(box, QStringLiteral("progress_box"));

    // A long name is shortened in the middle; the box keeps its width.
    const int width = box->width();
    // Lets enough time pass for the next progress call to be drawn; one that follows too closely
    // would leave the old label in place.
    QTest::qWait(60);
    busy.progressAt(5, 10, "Другие книги: " + std::string(200, 'x') + "END");
    QCOMPARE(box->width(), width);
    QVERIFY(box->labelText().contains(QStringLiteral("…")));
    // The end of the name survives the shortening, so long names that differ only at the end can
    // still be told apart.
    QVERIFY(box->labelText().endsWith(QStringLiteral("END")));
    busy.end();
    QVERIFY(busy.progressBox() == nullptr);
}

void QtServicesTest::cancellableWorkHasACancelThatTheWorkSeesUntilItEnds()
{
    QWidget window;
    vmu::QtBusyIndicator busy;
    busy.setParentWidget(&window);
    busy.beginCancellableWork("Записываются zip-архивы");
    QVERIFY(!busy.cancelled());
    QTest::qWait(600);
    busy.progressAt(1, 10, "RST");
    QProgressDialog* box = busy.progressBox();
    QVERIFY(box != nullptr);
    // The box blocks its own window only, so the work's window takes no input while Cancel can
    // still be clicked.
    QCOMPARE(box->windowModality(), Qt::WindowModal);
    QPushButton* cancel = box->findChild<QPushButton*>();
    QVERIFY(cancel != nullptr);
    QVERIFY(!busy.cancelled());
    cancel->click();
    // The click only raises a flag. Nothing is interrupted by it: the work has to ask cancelled()
    // and stop by itself.
    QVERIFY(busy.cancelled());
    busy.end();
    QVERIFY(busy.progressBox() == nullptr);

    // Work that is not cancellable has no Cancel, and the last one's is forgotten.
    busy.beginWork("Создаётся оглавление");
    QVERIFY(!busy.cancelled());
    QTest::qWait(600);
    busy.progressAt(1, 10, "RST");
    QVERIFY(busy.progressBox() != nullptr);
    // The same indicator is used again, so the button must depend on how this work was begun and
    // not on the work before it.
    QVERIFY(busy.progressBox()->findChild<QPushButton*>() == nullptr);
    busy.end();
}

QTEST_MAIN(QtServicesTest)
#include "qt_services_test.moc"
