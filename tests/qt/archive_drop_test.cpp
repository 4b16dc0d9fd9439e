#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "library/code_page_1251.h"
#include "platform/zip_reader.h"
#include "qt_test_window.h"
#include "support/temp_tree.h"
#include "support/zip_bytes.h"
#include "window/contours.h"

using vmu::test::QtTestWindow;

/// Zip archives dropped on a list, or chosen with Ctrl+I, are installed into its state.
class ArchiveDropTest : public QObject {
    Q_OBJECT

private slots:
    void aModuleDroppedOnTheReserveListIsInstalledThereAndSelected();
    void aDragOfOtherFilesIsNotTaken();
    void ctrlIInstallsTheChosenArchiveIntoTheActiveList();
};

namespace {

// The archive holds a single member, such as "WEB/velmora.ini", with no entry for the folder. The
// descriptor is encoded as code page 1251.
std::string ModuleArchive(const std::string& folder, const std::string& title)
{
    return vmu::test::ZipBytes(
        {{folder + "/velmora.ini",
          vmu::CodePage1251::encode(vmu::test::TestWindow::descriptor(title, true, 1))}});
}

/// Drags the files over a list and drops them; whether the drag was accepted.
bool Drop(QListWidget* view, const QStringList& files)
{
    // The events keep only a pointer to the data, so it has to outlive them both.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) {
        urls.append(QUrl::fromLocalFile(file));
    }
    data.setUrls(urls);
    const QPoint at = view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Item views take drags on their viewport, not on the view itself.
    QApplication::sendEvent(view->viewport(), &enter);
    // Qt sends no drop after a refused enter; events made by hand need this check to act alike.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

}  // namespace

void ArchiveDropTest::aModuleDroppedOnTheReserveListIsInstalledThereAndSelected()
{
    if (!vmu::ZipArchivesSupported()) {
        QSKIP("this build reads no zip archives");
    }
    QtTestWindow w;
    w.smallLibrary();
    vmu::test::TempTree archives;
    archives.file("web.zip", ModuleArchive("WEB", "World English"));
    QVERIFY(w.start());

    QVERIFY(Drop(w.window->list(1), {QString::fromStdString(archives.path("web.zip"))}));
    QApplication::processEvents();
    QVERIFY(w.t.tree.exists("WEB/velmora"));
    // A module in reserve has its descriptor named "velmora" without the extension, so the file
    // from the archive must have been renamed.
    QVERIFY(!w.t.tree.exists("WEB/velmora.ini"));
    QCOMPARE(w.core->Contour(), vmu::contours::Bibles);
    QListWidget* reserve = w.window->list(1);
    QVERIFY(reserve->currentItem() != nullptr);
    QCOMPARE(reserve->currentItem()->text(), QStringLiteral("WEB"));
    QCOMPARE(w.core->Pane, 1);
    QVERIFY(w.t.dialogs.warnings.empty());
}

void ArchiveDropTest::aDragOfOtherFilesIsNotTaken()
{
    QtTestWindow w;
    w.smallLibrary();
    vmu::test::TempTree files;
    files.file("notes.txt", "x");
    QVERIFY(w.start());
    // A refused drag ends before the drop event, so this shows that the enter alone changes
    // nothing.
    const auto before = w.t.tree.snapshot();
    QVERIFY(!Drop(w.window->list(0), {QString::fromStdString(files.path("notes.txt"))}));
    QCOMPARE(w.t.tree.snapshot(), before);
}

void ArchiveDropTest::ctrlIInstallsTheChosenArchiveIntoTheActiveList()
{
    if (!vmu::ZipArchivesSupported()) {
        QSKIP("this build reads no zip archives");
    }
    QtTestWindow w;
    w.smallLibrary();
    vmu::test::TempTree archives;
    archives.file("web.zip", ModuleArchive("WEB", "World English"));
    // Queued before the key press, because the scripted box takes its answer from here.
    w.t.dialogs.fileAnswers.push_back({archives.path("web.zip")});
    QVERIFY(w.start());
    w.press(Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(w.t.dialogs.fileRequests.size(), std::size_t{1});
    // The first list is active after the start, so the descriptor keeps its .ini name.
    QVERIFY(w.t.tree.exists("WEB/velmora.ini"));
    QCOMPARE(w.window->list(0)->currentItem()->text(), QStringLiteral("WEB"));
}

QTEST_MAIN(ArchiveDropTest)
#include "archive_drop_test.moc"
