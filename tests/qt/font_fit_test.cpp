/*
 * The window is laid out with a 13-point application font and checked for titles, rows and buttons
 * that still hold their text. init() enlarges the font before a test builds its window and
 * cleanup() puts the old one back. Geometry is read from the live widgets, except in one test that
 * asks the mapping directly for the places without growth. The last test covers names too long for
 * the list, which are shown whole in a tooltip.
 */
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <string>

#include "qt/font_fit.h"
#include "qt/pixel_mapping.h"
#include "qt/splitter_grip.h"
#include "qt/whole_name_tooltip.h"
#include "qt_test_window.h"

using vmu::test::QtTestWindow;

namespace {

// What of a title is not seen at its font in bold, as the active list's title is; empty when it
// reads whole.
QString titleCut(const QLabel* title)
{
    QFont bold = title->font();
    // A title turns bold when its list becomes active, so the wider bold text is measured even for
    // the list that is not active now.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QRect room = title->contentsRect();
    QString problems;
    if (metrics.horizontalAdvance(title->text()) > room.width()) {
        problems += QStringLiteral("%1 is %2 px wide in %3 px; ")
                        .arg(title->text())
                        .arg(metrics.horizontalAdvance(title->text()))
                        .arg(room.width());
    }
    if (metrics.height() > room.height()) {
        problems += QStringLiteral("%1 is %2 px high in %3 px; ")
                        .arg(title->text())
                        .arg(metrics.height())
                        .arg(room.height());
    }
    return problems;
}

void installedBibles(QtTestWindow& w, int count)
{
    for (int i = 0; i < count; ++i) {
        w.t.module("B" + std::to_string(i),
                   vmu::test::TestWindow::descriptor("Библия " + std::to_string(i), true, 66));
    }
}

}  // namespace

class FontFitTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void atALargerFontTheTitlesReadWholeAndTheRowsHoldTheirText();
    void atTheLeastWidthTheBoldTitlesStillReadWhole();
    void withoutGrowthThePlacesAreTheDesigns();
    void anEntryCutByTheListsWidthShowsItsWholeNameAsATooltip();

private:
    QFont m_font;
};

// Qt Test calls this before each test function, so the window is built with the larger font
// already in place.
void FontFitTest::init()
{
    m_font = QApplication::font();
    QFont larger = m_font;
    larger.setPointSize(13);
    QApplication::setFont(larger);
}

// Runs after a failed test as well, so the font saved by the next init() is the original one and
// not the enlarged one.
void FontFitTest::cleanup()
{
    QApplication::setFont(m_font);
}

void FontFitTest::atALargerFontTheTitlesReadWholeAndTheRowsHoldTheirText()
{
    QtTestWindow w;
    installedBibles(w, 19);
    QVERIFY(w.start());
    w.press(Qt::Key_F9);
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);
    QCOMPARE(w.window->title(0)->text(), QStringLiteral("Установлено: 19"));
    QVERIFY(w.window->title(0)->font().bold());
    // The same text serves as the check and as the failure message, which then gives the pixels
    // needed and the pixels there.
    QVERIFY2(titleCut(w.window->title(0)).isEmpty(), qPrintable(titleCut(w.window->title(0))));
    QVERIFY2(titleCut(w.window->title(1)).isEmpty(), qPrintable(titleCut(w.window->title(1))));

    // The height of one line in the enlarged font is the least that a row, the combo or a button
    // must offer; the info pane needs two.
    const int line = QFontMetrics(QApplication::font()).height();
    QVERIFY(w.window->combo()->height() >= line);
    QVERIFY(w.window->upperButton()->height() >= line);
    QVERIFY(w.window->lowerButton()->height() >= line);
    QVERIFY(w.window->list(0)->visualItemRect(w.window->list(0)->item(0)).height() >= line);
    QVERIFY(w.window->infoPane()->contentsRect().height() >= 2 * line);
    // The rows still follow one another without overlapping, down to the window's bottom.
    QVERIFY(w.window->combo()->geometry().bottom() < w.window->title(0)->geometry().top());
    QVERIFY(w.window->title(0)->geometry().bottom() < w.window->list(0)->geometry().top());
    QVERIFY(w.window->list(0)->geometry().bottom() < w.window->infoPane()->geometry().top());
    // QRect::bottom() is the last row of pixels inside: a pane at y 100 with height 20 has bottom
    // 119, and the button below starts at 120. The + 1 therefore demands that they touch without a
    // gap.
    QCOMPARE(w.window->infoPane()->geometry().bottom() + 1, w.window->upperButton()->y());
    QCOMPARE(w.window->upperButton()->geometry().bottom() + 1, w.window->lowerButton()->y());
    QCOMPARE(w.window->lowerButton()->geometry().bottom() + 1, w.window->height());
    QCOMPARE(w.window->splitterGrip()->y(), w.window->list(0)->y());
    QCOMPARE(w.window->splitterGrip()->height(), w.window->list(0)->height());
    QCOMPARE(w.window->list(1)->geometry().top(), w.window->list(0)->geometry().top());
}

void FontFitTest::atTheLeastWidthTheBoldTitlesStillReadWhole()
{
    QtTestWindow w;
    installedBibles(w, 19);
    QVERIFY(w.start());
    w.press(Qt::Key_F9);
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);

    // Far below what the window allows, so the resize stops at the minimum width, the narrowest
    // case the titles must stand.
    w.window->resize(50, w.window->height());
    w.settle();
    QTRY_COMPARE(w.window->width(), w.window->minimumWidth());
    QVERIFY2(titleCut(w.window->title(0)).isEmpty(), qPrintable(titleCut(w.window->title(0))));
    QVERIFY2(titleCut(w.window->title(1)).isEmpty(), qPrintable(titleCut(w.window->title(1))));
}

void FontFitTest::withoutGrowthThePlacesAreTheDesigns()
{
    QtTestWindow w;
    w.smallLibrary();
    QVERIFY(w.start());
    const double dpi = w.window->logicalDpi();
    // An empty RowGrowth stands for no extra height. The larger font is still set, so this also
    // shows that the growth passed in moves the places, not the font itself.
    const vmu::FontFitMapping mapping(*w.core, dpi, vmu::RowGrowth{});
    for (const vmu::Rect& rect :
         {w.core->Combo1.rect, w.core->Label1[0].rect, w.core->List1[1].rect, w.core->Text1.rect,
          w.core->Command1.rect, w.core->Command2.rect, w.core->Splitter.grip}) {
        QCOMPARE(mapping.map(rect, dpi), vmu::RectToPixels(rect, dpi));
    }
}

void FontFitTest::anEntryCutByTheListsWidthShowsItsWholeNameAsATooltip()
{
    QtTestWindow w;
    const std::string longName = "Иоанн_Златоуст_Беседы_на_Евангелие_от_Матфея_том_второй";
    w.t.module("AB", vmu::test::TestWindow::descriptor("Короткая", true, 66));
    w.t.module(longName, vmu::test::TestWindow::descriptor("Длинная", true, 66));
    QVERIFY(w.start());
    w.press(Qt::Key_F9);
    w.press(Qt::Key_Down);
    w.press(Qt::Key_Return);
    QListWidget* list = w.window->list(0);
    QCOMPARE(list->count(), 2);
    // The item keeps the full name; only its drawing is cut, so the tooltip can take the text from
    // it.
    QCOMPARE(list->item(1)->text(), QString::fromStdString(longName));
    QVERIFY(!vmu::IsEntryCut(list, 0));
    QVERIFY(vmu::IsEntryCut(list, 1));

    // Sends the tooltip event straight to the viewport, so the test needs neither a real mouse nor
    // the hover delay.
    const auto hover = [list](int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    };
    hover(1);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString::fromStdString(longName));
    // The order matters: a tooltip must be showing already for the uncut entry to prove that it
    // takes it away.
    hover(0);
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(FontFitTest)
#include "font_fit_test.moc"
