/*
 * Checks two conversions without an application object: core units to pixels and back at a given
 * dpi, and Qt keys to the core's key codes and back. Slots ending in _data fill a table, and
 * QtTest runs the slot of the same stem once for each row. The remaining slots check rules that
 * hold over many values: touching edges stay together, a minimum width is kept, and a key code
 * survives the way to Qt and back.
 */
#include <QTest>

#include "qt/key_codes.h"
#include "qt/pixel_mapping.h"
#include "window/keys.h"

using vmu::Rect;
using vmu::RectToPixels;

class PixelMappingTest : public QObject {
    Q_OBJECT

private slots:
    void rectsAtTwoDpis_data();
    void rectsAtTwoDpis();
    void twiceTheDpiGivesTwiceThePixels();
    void theMinimumWidthNeverComesOutSmaller();
    void keyCodes_data();
    void keyCodes();
    void injectedKeysRoundTrip();
};

// At 96 dpi a pixel is 15 units and at 192 dpi it is 7.5, so 4095 units make 273 and 546 pixels.
// The column names and types must agree with the QFETCH lines of rectsAtTwoDpis.
void PixelMappingTest::rectsAtTwoDpis_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("at96");
    QTest::addColumn<QRect>("at192");
    // The created window's controls: combo, reserve title, installed list, lower button.
    QTest::newRow("Combo1") << 0 << 0 << 4095 << 315 << QRect(0, 0, 273, 21)
                            << QRect(0, 0, 546, 42);
    QTest::newRow("Label1(1)") << 2040 << 360 << 2010 << 270 << QRect(136, 24, 134, 18)
                               << QRect(272, 48, 268, 36);
    // The row where rounding matters. At 96 dpi the top is 650 / 15 = 43.3, so 43, and the bottom
    // edge is 3635 / 15 = 242.3, so 242, which leaves a height of 199. At 192 dpi the edges are 87
    // and 485, a height of 398.
    QTest::newRow("List1(0)") << 0 << 650 << 2010 << 2985 << QRect(0, 43, 134, 199)
                              << QRect(0, 87, 268, 398);
    QTest::newRow("Command2") << 0 << 4920 << 4095 << 375 << QRect(0, 328, 273, 25)
                              << QRect(0, 656, 546, 50);
}

void PixelMappingTest::rectsAtTwoDpis()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QRect, at96);
    QFETCH(QRect, at192);
    const Rect rect{left, top, width, height};
    QCOMPARE(RectToPixels(rect, 96), at96);
    QCOMPARE(RectToPixels(rect, 192), at192);
}

void PixelMappingTest::twiceTheDpiGivesTwiceThePixels()
{
    // Controls that touch in the core touch on the screen: edges are mapped, not sizes.
    const Rect command1{0, 4545, 4095, 375};
    const Rect command2{0, 4920, 4095, 375};
    for (double dpi : {96.0, 120.0, 144.0, 192.0}) {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. At 144 dpi a pixel
        // is 10 units: the shared edge 4920 gives 492, while a top of 454.5 and a height of 37.5,
        // each rounded up, would give 455 + 38 = 493 and overlap by a pixel.
        QCOMPARE(RectToPixels(command1, dpi).bottom() + 1, RectToPixels(command2, dpi).top());
    }
    for (int units = 0; units <= 6000; units += 15) {
        // Each value is rounded by itself, so one pixel of difference is allowed between the
        // direct result and the doubled one.
        QVERIFY(qAbs(vmu::UnitsToPixels(units, 192) - 2 * vmu::UnitsToPixels(units, 96)) <= 1);
    }
}

// The two checks together ask for the smallest pixel count that still holds 3000 units. At 110 dpi
// that width is 229.2 pixels, so 230 is right: 229 would fall short, and 231 would fail the second
// check.
void PixelMappingTest::theMinimumWidthNeverComesOutSmaller()
{
    for (double dpi : {72.0, 96.0, 110.0, 120.0, 144.0, 168.0, 192.0, 288.0}) {
        const int pixels = vmu::UnitsToPixelsAtLeast(3000, dpi);
        QVERIFY2(vmu::PixelsToUnits(pixels, dpi) >= 3000, qPrintable(QString::number(dpi)));
        QVERIFY(vmu::PixelsToUnits(pixels - 1, dpi) < 3000);
    }
    // An exact width, 3000 / 15, must not be rounded up to one pixel more.
    QCOMPARE(vmu::UnitsToPixelsAtLeast(3000, 96), 200);
}

void PixelMappingTest::keyCodes_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << vmu::keys::F1;
    QTest::newRow("F9") << int(Qt::Key_F9) << 0 << vmu::keys::F9;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << vmu::keys::F12;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << vmu::keys::Tab;
    // Shift+Tab may reach the program as Tab with Shift or as Backtab, and both must end in one
    // code.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << vmu::keys::BackTab;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier)
                             << vmu::keys::BackTab;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << vmu::keys::Enter;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                  << vmu::keys::Enter;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << vmu::keys::Escape;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << vmu::keys::Down;
    QTest::newRow("letter") << int(Qt::Key_B) << 0 << int('B');
    QTest::newRow("digit") << int(Qt::Key_7) << 0 << int('7');
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << vmu::keys::CtrlZ;
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << vmu::keys::CtrlShiftZ;
    QTest::newRow("Ctrl+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier) << vmu::keys::CtrlY;
    // A code of 0 stands for a key the core has no code for, such as a Cyrillic letter without
    // Ctrl or a function key past F12.
    QTest::newRow("Cyrillic letter") << 0x0411 << 0 << 0;
    QTest::newRow("F13") << int(Qt::Key_F13) << 0 << 0;
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << int(Qt::ControlModifier) << vmu::keys::CtrlO;
    // With Ctrl a Cyrillic letter counts by its place on the keyboard: Щ shares a key with O, as К
    // does with R and Ш with I.
    QTest::newRow("Ctrl+Щ") << 0x0429 << int(Qt::ControlModifier) << vmu::keys::CtrlO;
    // Shift makes no difference to Ctrl+O, while for Z it chooses between two codes.
    QTest::newRow("Ctrl+Shift+O") << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                  << vmu::keys::CtrlO;
    QTest::newRow("Ctrl+Alt+O (AltGr)")
        << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::AltModifier) << int('O');
    QTest::newRow("Щ") << 0x0429 << 0 << 0;
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << int(Qt::ControlModifier) << vmu::keys::CtrlR;
    QTest::newRow("Ctrl+К") << 0x041A << int(Qt::ControlModifier) << vmu::keys::CtrlR;
    QTest::newRow("К") << 0x041A << 0 << 0;
    QTest::newRow("Ctrl+I") << int(Qt::Key_I) << int(Qt::ControlModifier) << vmu::keys::CtrlI;
    QTest::newRow("Ctrl+Ш") << 0x0428 << int(Qt::ControlModifier) << vmu::keys::CtrlI;
    // Ctrl with a Latin letter gives the Ctrl value added to the letter's code, here without a
    // named constant of its own.
    QTest::newRow("Ctrl+B") << int(Qt::Key_B) << int(Qt::ControlModifier) << vmu::keys::Ctrl + 'B';
}

void PixelMappingTest::keyCodes()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QCOMPARE(vmu::KeyCodeFromQt(qtKey, Qt::KeyboardModifiers(modifiers)), code);
}

void PixelMappingTest::injectedKeysRoundTrip()
{
    for (int code :
         {vmu::keys::Tab, vmu::keys::BackTab, vmu::keys::F4, vmu::keys::Enter, vmu::keys::Escape,
          vmu::keys::CtrlO, vmu::keys::CtrlZ, vmu::keys::CtrlShiftZ, vmu::keys::CtrlY}) {
        // The window sends itself keystrokes, and these must be read back as the codes they were
        // made from. The modifiers matter as much as the key: CtrlZ and CtrlShiftZ differ only in
        // Shift.
        const vmu::QtKey key = vmu::QtKeyFromCode(code);
        QVERIFY(key.key != Qt::Key_unknown);
        QCOMPARE(vmu::KeyCodeFromQt(key.key, key.modifiers), code);
    }
}

// No QApplication is created, so what is tested here must not need widgets, fonts or a screen.
QTEST_APPLESS_MAIN(PixelMappingTest)
#include "pixel_mapping_test.moc"
