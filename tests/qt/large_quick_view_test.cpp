#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <string>

#include "qt/line_blocks.h"
#include "qt/qt_main_window.h"
#include "qt_test_window.h"
#include "window/frm_main.h"

// Quick view of a descriptor of megabytes: the whole text, as the widget shows any text, only
// in fewer blocks.
class LargeQuickViewTest : public QObject {
    Q_OBJECT

private slots:
    void aShortTextKeepsOneBlockPerLine();
    void aLongTextGroupsItsLinesAndReadsBackTheSame();
    void quickViewOfFiveMegabytesShowsTheWholeDescriptorToItsLastLine();
};

namespace {

QString Lines(int count)
{
    QString text;
    for (int i = 1; i <= count; ++i) {
        text += QStringLiteral("Line %1 строка").arg(i);
        if (i < count) {
            text += QLatin1Char('\n');
        }
    }
    return text;
}

}  // namespace

void LargeQuickViewTest::aShortTextKeepsOneBlockPerLine()
{
    const QString original = Lines(vmu::kGroupedFrom - 1);
    QString text = original;
    vmu::GroupLinesIntoBlocks(text);
    QCOMPARE(text, original);
}

void LargeQuickViewTest::aLongTextGroupsItsLinesAndReadsBackTheSame()
{
    const int lines = 10 * vmu::kGroupedFrom + 3;
    const QString original = Lines(lines);
    QString text = original;
    vmu::GroupLinesIntoBlocks(text);
    QCOMPARE(text.size(), original.size());
    QPlainTextEdit edit;
    edit.setPlainText(text);
    QCOMPARE(edit.document()->blockCount(),
             (lines + vmu::kLinesPerBlock - 1) / vmu::kLinesPerBlock);
    QCOMPARE(edit.toPlainText(), original);
    // A selection over lines of two blocks is copied with line breaks.
    QTextCursor cursor(edit.document()->findBlockByNumber(0));
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, vmu::kLinesPerBlock - 2);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
    QCOMPARE(cursor.selection().toPlainText().count(QLatin1Char('\n')), 3);
    QVERIFY(!cursor.selection().toPlainText().contains(QChar(QChar::LineSeparator)));
}

void LargeQuickViewTest::quickViewOfFiveMegabytesShowsTheWholeDescriptorToItsLastLine()
{
    vmu::test::QtTestWindow w;
    std::string text =
        "BibleName = Огромная\r\nBible = N\r\nOldTestament = N\r\nNewTestament = "
        "N\r\nCategories = |История|\r\n// Language = Русский\r\nBookQty = 2\r\n";
    for (int i = 0; text.size() < 5 * 1024 * 1024; ++i) {
        text += "PathName = " + std::to_string(i) + "_проповедь.htm\r\n";
    }
    text += "FullName = Последняя строка\r\n";
    w.t.module("Big", text);
    QVERIFY(w.start());
    w.chooseOtherBooksFromTheKeyboard();
    w.clickRow(w.window->list(0), 0);
    w.press(Qt::Key_F3);
    QPlainTextEdit* pane = w.window->textPane();
    QVERIFY(pane->isVisible());
    QString expected = QString::fromStdString(text);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(pane->toPlainText(), expected);
    QVERIFY(pane->document()->blockCount() < expected.count(QLatin1Char('\n')) / 10);

    // The end of the text can be reached and is shown.
    pane->setFocus();
    w.press(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(pane->textCursor().position(), pane->document()->characterCount() - 1);
    QCOMPARE(pane->verticalScrollBar()->value(), pane->verticalScrollBar()->maximum());
    QVERIFY(pane->viewport()->rect().intersects(pane->cursorRect()));
}

QTEST_MAIN(LargeQuickViewTest)
#include "large_quick_view_test.moc"
