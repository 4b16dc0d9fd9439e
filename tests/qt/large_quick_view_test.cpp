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

/// count numbered lines, parted by CR LF as the core parts them.
std::string Lines(int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "Line " + std::to_string(i) + " строка";
        if (i < count) {
            text += "\r\n";
        }
    }
    return text;
}

/// The text with every CR LF made a line feed, as the widget reads it back.
QString WithLineFeeds(const std::string& text)
{
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

void LargeQuickViewTest::aShortTextKeepsOneBlockPerLine()
{
    const struct {
        std::string text;
        QString shown;
    } rows[] = {
        {"", ""},
        {"one", "one"},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        // A line feed on its own ends a line too; a CR on its own stays.
        {"a\nb\r\r\nc\rd\r", "a\nb\r\nc\rd\r"},
        {"\r\n\r\n\n", "\n\n\n"},
    };
    for (const auto& row : rows) {
        QCOMPARE(vmu::DisplayText(row.text), row.shown);
    }
    const std::string lines = Lines(vmu::kGroupedFrom - 1);
    QCOMPARE(vmu::DisplayText(lines), WithLineFeeds(lines));
}

void LargeQuickViewTest::aLongTextGroupsItsLinesAndReadsBackTheSame()
{
    const int lines = 10 * vmu::kGroupedFrom + 3;
    // Line feeds on their own among the CR LFs count as lines of their groups.
    std::string original = Lines(lines);
    original.replace(original.find("\r\n"), 2, "\n");
    const QString text = vmu::DisplayText(original);
    QCOMPARE(text.size(), WithLineFeeds(original).size());
    QCOMPARE(text.count(QLatin1Char('\n')), (lines - 1) / vmu::kLinesPerBlock);
    QPlainTextEdit edit;
    edit.setPlainText(text);
    QCOMPARE(edit.document()->blockCount(),
             (lines + vmu::kLinesPerBlock - 1) / vmu::kLinesPerBlock);
    QCOMPARE(edit.toPlainText(), WithLineFeeds(original));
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
