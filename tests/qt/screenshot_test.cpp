/*
 * Plays a row's keys into a new window, checks the mode they lead to and saves a picture of the
 * result. The font and the palette are set on the whole application before the window is built, so
 * its layout and colours already follow them. The same settings go into the file name, which keeps
 * runs with different settings from overwriting each other. With no target folder, each row is
 * skipped before a window is made.
 */
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>

#include "qt_test_window.h"

using vmu::test::QtTestWindow;

// Grabs the window in each mode into $VMU_SCREENSHOT_DIR for a reviewer to look at.
class ScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
};

void ScreenshotTest::modes_data()
{
    // The column names must match the QFETCH names in modes(), and each row must give its values
    // in this order.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::newRow("normal") << QList<int>{} << "normal" << 2;
    QTest::newRow("reserve pane") << QList<int>{Qt::Key_Tab} << "reserve" << 2;
    QTest::newRow("other books") << QList<int>{Qt::Key_F9, Qt::Key_Down, Qt::Key_Down,
                                               Qt::Key_Return}
                                 << "other_books" << 2;
    QTest::newRow("marked") << QList<int>{Qt::Key_Insert, Qt::Key_Down, Qt::Key_Insert} << "marked"
                            << 2;
    QTest::newRow("help") << QList<int>{Qt::Key_F1} << "help" << 3;
    QTest::newRow("quick view") << QList<int>{Qt::Key_F3} << "quick_view" << 0;
    // The first four keys are those of "other books"; Shift+Tab twice and F8 follow. The expected
    // mode is 0, as for the quick view, so the mode check cannot tell these two rows apart.
    QTest::newRow("category editing")
        << QList<int>{Qt::Key_F9,      Qt::Key_Down,    Qt::Key_Down, Qt::Key_Return,
                      Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_F8}
        << "category_editing" << 0;
}

void ScreenshotTest::modes()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, name);
    QFETCH(int, mode);

    const QString folder = vmu::test::ScreenshotFolder();
    if (folder.isEmpty()) {
        QSKIP("VMU_SCREENSHOT_DIR is not set");
    }
    // A larger system font, as a user may set one: VMU_SCREENSHOT_FONT_PT.
    const int fontPoints = qEnvironmentVariableIntValue("VMU_SCREENSHOT_FONT_PT");
    // An unset or non-numeric variable reads as 0, which leaves the font and the file name alone.
    if (fontPoints > 0) {
        QFont font = QApplication::font();
        font.setPointSize(fontPoints);
        // This outlasts the row, but the later rows read the same variable and set the same size
        // again.
        QApplication::setFont(font);
    }
    // A dark palette, as a dark desktop theme gives: VMU_SCREENSHOT_PALETTE=dark. Its link
    // colour is left at the default, the hardest case for the marks.
    const bool dark = qEnvironmentVariable("VMU_SCREENSHOT_PALETTE") == QLatin1String("dark");
    if (dark) {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        palette.setColor(QPalette::WindowText, Qt::white);
        palette.setColor(QPalette::Base, QColor(35, 35, 35));
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Button, QColor(53, 53, 53));
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
        palette.setColor(QPalette::HighlightedText, Qt::black);
        QApplication::setPalette(palette);
    }
    QtTestWindow w;
    w.smallLibrary();
    w.t.module("Chrysostom", vmu::test::TestWindow::descriptor("Иоанн Златоуст. Беседы", false, 12,
                                                               "Categories = |Отцы Церкви|\r\n"));
    QVERIFY(w.start());
    for (int key : keys) {
        w.press(static_cast<Qt::Key>(key));
    }
    // A combo's popup is a window of its own, which grab() would not include, so a list left open
    // would not show in the picture.
    QVERIFY(!w.window->combo()->view()->isVisible());
    // Checked before the grab: keys that led elsewhere fail the row and leave no picture under the
    // wrong name.
    QCOMPARE(int(w.core->Mode), mode);

    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    QString suffix = scale.isEmpty() || scale == QLatin1String("1")
                         ? QString()
                         : QStringLiteral("@") + scale + "x";
    if (fontPoints > 0) {
        suffix += QStringLiteral("_%1pt").arg(fontPoints);
    }
    if (dark) {
        suffix += QStringLiteral("_dark");
    }
    const QString path =
        folder + QStringLiteral("/window_") + name + suffix + QStringLiteral(".png");
    const QPixmap picture = w.window->grab();
    QVERIFY(!picture.isNull());
    // save() does not create folders, so a missing target folder fails here, with the path as the
    // message.
    QVERIFY2(picture.save(path), qPrintable(path));
    qInfo("%s", qPrintable(path));
}

QTEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
