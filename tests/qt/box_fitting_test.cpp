/*
 * Opens the program's real message, input and library boxes with long texts and measures whether
 * box, buttons and labels stay inside a 1024 x 768 screen. Each test hands misfitOfTheBoxOpenedBy
 * a call that opens one box; a timer then finds the box inside its own event loop, misfit
 * describes what is wrong, and a reject lets the call return. An empty description means success.
 * On the offscreen platform main sets up a screen of that size first.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "listing/library_choice_texts.h"
#include "qt/qt_dialogs.h"
#include "report/report_texts.h"
#include "search/search_texts.h"

namespace {

// Runs the action on the modal box once it is up and fitted (inside its own event loop).
void whenModalAppears(const std::function<void(QDialog*)>& action)
{
    // On the heap because it must outlive this function, which returns before the box is opened.
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            modal != nullptr && modal->isVisible()) {
            // Stopped before the wait: qWait runs the event loop, where a live timer would fire
            // again and run the action twice.
            poll->stop();
            poll->deleteLater();
            QTest::qWait(50);
            action(modal);
        }
    });
    poll->start();
}

// What is wrong with the box's place on the screen; empty when it fits.
QString misfit(QDialog* box)
{
    const QRect screen = box->screen()->availableGeometry();
    // The screen the boxes must fit at any scaling: 1024 x 768 device pixels.
    const double ratio = box->devicePixelRatioF();
    // Widget geometry is in logical pixels, so the limit shrinks with the scaling: at a ratio of 2
    // it is 512 x 384, at 1.5 it is 682 x 512, rounded down.
    const QRect small(0, 0, static_cast<int>(1024 / ratio), static_cast<int>(768 / ratio));
    QString problems;
    // The frame counts as well, not just the content. The small area starts at 0,0, so on a larger
    // screen a box placed beyond it is reported too.
    if (!screen.contains(box->frameGeometry()) || !small.contains(box->frameGeometry())) {
        problems += QStringLiteral("box %1,%2 %3x%4 leaves the screen %5x%6; ")
                        .arg(box->frameGeometry().x())
                        .arg(box->frameGeometry().y())
                        .arg(box->frameGeometry().width())
                        .arg(box->frameGeometry().height())
                        .arg(screen.width())
                        .arg(screen.height());
    }
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (!button->isVisible()) {
            continue;
        }
        const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!screen.contains(global) || !small.contains(global)) {
            problems += QStringLiteral("button %1 off the screen; ").arg(button->text());
        }
        // Buttons may sit in a nested button box, where their own geometry is relative to that
        // parent; mapTo gives the place within the dialog.
        if (!box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size()))) {
            problems += QStringLiteral("button %1 outside the box; ").arg(button->text());
        }
    }
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        // Only labels that don't wrap are measured this way: their size hint is the full width of
        // the longest line, so a narrower label cuts it.
        if (label->isVisible() && !label->wordWrap() &&
            label->sizeHint().width() > label->width()) {
            problems += QStringLiteral("an unbroken line is cut; ");
        }
        // QRect::right() is left + width - 1: in a box 400 wide, a label ending at 399 fits and
        // one ending at 400 is reported.
        if (label->isVisible() && label->geometry().right() >= box->width()) {
            problems += QStringLiteral("the text is wider than the box; ");
        }
    }
    return problems;
}

// What is wrong with the place of the box the call opens (answered with a reject); "never
// shown" when it opens none.
QString misfitOfTheBoxOpenedBy(const std::function<void()>& open)
{
    // Stays as it is unless the action runs, so a call that opens no box fails its test instead of
    // passing unmeasured.
    QString problems = QStringLiteral("never shown");
    // Must be armed before open(), which blocks until the reject below ends the box's loop. That
    // is also why the lambdas may capture locals by reference.
    whenModalAppears([&](QDialog* box) {
        problems = misfit(box);
        box->reject();
    });
    open();
    return problems;
}

// Long enough to stretch a box; the callers join two copies to make it worse.
std::string longPath()
{
    return "/home/reader/Библиотека Велморы/Модули/Другие книги/Отцы Церкви/"
           "Иоанн Златоуст/Беседы на Евангелие от Матфея/index.html";
}

}  // namespace

class BoxFittingTest : public QObject {
    Q_OBJECT

private slots:
    void theTitleSearchBoxWrapsItsPromptAndFitsTheScreen();
    void aWarningWithALongPathFitsTheScreen();
    void theQuestionBoxFitsTheScreen();
    void aBoxOverAWindowAtTheScreensEdgeStaysOnTheScreen();
    void theLibraryChooserWithLongRecentPathsFitsTheScreen();
};

void BoxFittingTest::theTitleSearchBoxWrapsItsPromptAndFitsTheScreen()
{
    vmu::QtDialogs dialogs;
    const QString problems = misfitOfTheBoxOpenedBy([&] {
        // The answer is thrown away; only the size and place of the box count here.
        const std::string prompt =
            std::string(vmu::search_texts::kPrompt) + vmu::search_texts::kAllContoursHint;
        (void)dialogs.inputBox(prompt, vmu::search_texts::kTitle, "");
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void BoxFittingTest::aWarningWithALongPathFitsTheScreen()
{
    vmu::QtDialogs dialogs;
    const QString problems = misfitOfTheBoxOpenedBy([&] {
        // The two copies meet without a space, as "index.html/home", which leaves fewer places to
        // break the line.
        dialogs.warning(vmu::report_texts::kWriteFailed + longPath() + longPath(),
                        vmu::report_texts::kBoxTitle);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void BoxFittingTest::theQuestionBoxFitsTheScreen()
{
    vmu::QtDialogs dialogs;
    const QString problems = misfitOfTheBoxOpenedBy([&] {
        (void)dialogs.askYesNoCancel(vmu::report_texts::kQuestion, vmu::report_texts::kBoxTitle);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void BoxFittingTest::aBoxOverAWindowAtTheScreensEdgeStaysOnTheScreen()
{
    QWidget window;
    window.resize(300, 300);
    const QRect screen = window.screen()->availableGeometry();
    // On a 1024 x 768 screen the window's corner goes to 873,617, so about half of its 300 pixels
    // hang over each edge and a box centred on it would leave the screen.
    window.move(screen.right() - 150, screen.bottom() - 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    vmu::QtDialogs dialogs;
    dialogs.setParentWidget(&window);
    const QString problems = misfitOfTheBoxOpenedBy([&] {
        const std::string prompt =
            std::string(vmu::search_texts::kPrompt) + vmu::search_texts::kAllContoursHint;
        (void)dialogs.inputBox(prompt, vmu::search_texts::kTitle, "");
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void BoxFittingTest::theLibraryChooserWithLongRecentPathsFitsTheScreen()
{
    vmu::QtDialogs dialogs;
    const QString problems = misfitOfTheBoxOpenedBy([&] {
        // Six equal rows, each a doubled path, press on the width and the height of the chooser at
        // once.
        const std::vector<std::string> recent(6, longPath() + longPath());
        (void)dialogs.chooseLibrary(vmu::library_choice_texts::kFirstStartText,
                                    vmu::library_choice_texts::kChooserTitle, recent);
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// The offscreen screen is made 1024 x 768, with window frames, before the application starts.
int main(int argc, char** argv)
{
    // Other platforms keep their real screens, and misfit still applies the small limit to them.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen")) {
        // The process id keeps test runs side by side from overwriting each other's file.
        const QString config = QDir::temp().filePath(
            QStringLiteral("vmu-box-screen-%1.json").arg(QCoreApplication::applicationPid()));
        QFile file(config);
        // If the file can't be written, the variable stays unchanged and the platform's default
        // screen is used.
        if (file.open(QIODevice::WriteOnly)) {
            file.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0,
                "y": 0, "width": 1024, "height": 768, "logicalDpi": 96}]})");
            file.close();
            // Qt reads this variable while the application object is built, so it has to be set
            // above that line.
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        }
    }
    QApplication app(argc, argv);
    // QTEST_MAIN would build the application at once and leave no room for the setup above, so the
    // test is run by hand.
    BoxFittingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "box_fitting_test.moc"
