#pragma once

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "events/open_window.h"
#include "platform/services.h"
#include "qt/qt_main_window.h"
#include "support/test_window.h"
#include "window/frm_main.h"

namespace vmu::test {

/// Runs the action on the modal box once it is up (inside its own event loop).
inline void WhenModalAppears(const std::function<void(QWidget*)>& action)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal != nullptr && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        }
    });
    poll->start();
}

/// The Qt window over a core window on a temporary tree with the scripted fakes of
/// TestWindow: build the tree through `t`, then start() loads the core and shows the window.
class QtTestWindow {
public:
    TestWindow t;
    std::unique_ptr<frmMain> core;
    std::unique_ptr<QtMainWindow> window;

    /// Loads the core, shows the window and waits until it is active; false when it never is.
    bool start()
    {
        const Services services{t.fs, t.dialogs, t.shell, t.settings, t.user, t.beeper, t.busy};
        core = OpenMainWindow(services, t.tree.root(), /*largeTextOk*/ true);
        window = std::make_unique<QtMainWindow>(*core);
        window->placeAsCreated();
        window->show();
        if (!QTest::qWaitForWindowActive(window.get())) {
            return false;
        }
        settle();
        return true;
    }

    /// The window's focused widget.
    QWidget* focused() const { return window->focusWidget(); }

    /// The widget the keyboard goes to: an open drop-down list, else the focused widget.
    QWidget* keyboardTarget() const
    {
        if (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr) {
            return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
        }
        return focused() != nullptr ? focused() : window.get();
    }

    /// A real key press and release where the keyboard goes, then the keystrokes the window
    /// sent itself.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(keyboardTarget(), key, modifiers);
        settle();
    }
    void type(char letter)
    {
        QTest::keyClick(keyboardTarget(), letter);
        settle();
    }

    /// A mouse click on a row of a list.
    void clickRow(QListWidget* view, int row)
    {
        const QPoint centre = view->visualItemRect(view->item(row)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        settle();
    }

    /// Delivers what was posted: the keystrokes the window sends itself come this way.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    /// The contour that many Down keys below the dictionaries, chosen from the drop-down list
    /// that F9 opens, and the focus back on the installed list, as a user gets there from the
    /// keyboard.
    void chooseContourFromTheKeyboard(int downs)
    {
        press(Qt::Key_F9);
        for (int i = 0; i < downs; ++i) {
            press(Qt::Key_Down);
        }
        press(Qt::Key_Return);
        press(Qt::Key_Backtab);
        press(Qt::Key_Backtab);
    }
    void chooseBiblesFromTheKeyboard() { chooseContourFromTheKeyboard(1); }
    void chooseOtherBooksFromTheKeyboard() { chooseContourFromTheKeyboard(2); }

    /// A small library: installed and reserve dictionaries and Bibles, one other book.
    void smallLibrary() const
    {
        t.dictionary("a.idx", "Alpha", 2);
        t.dictionary("b.idx", "Beta", 1);
        t.dictionary("c.idx", "Gamma", 3, false);
        t.module("RST", TestWindow::descriptor("Синодальный", true, 66));
        t.module("KJV", TestWindow::descriptor("King James", true, 66), false);
        t.module("Pilgrim", TestWindow::descriptor("Путешествие пилигрима", false, 1,
                                                   "Categories = |История|\r\n"));
        t.tree.text("categories.lst", "История\r\nОтцы Церкви\r\n");
    }
};

/// The folder the screenshots go to: $VMU_SCREENSHOT_DIR, created if missing; empty when unset.
inline QString ScreenshotFolder()
{
    const QString folder = qEnvironmentVariable("VMU_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
    }
    return folder;
}

}  // namespace vmu::test
