#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "listing/library_choice.h"
#include "listing/library_choice_texts.h"
#include "listing/start_library.h"
#include "platform/real_file_system.h"
#include "qt/application.h"
#include "qt/qt_settings_store.h"
#include "support/scripted_dialogs.h"
#include "support/temp_tree.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using Arguments = std::vector<std::string>;
Q_DECLARE_METATYPE(Arguments)

namespace {

/// Every file and folder below a folder, by its relative path.
QStringList Contents(const QString& folder)
{
    QStringList names;
    const QDir root(folder);
    for (const QFileInfo& entry :
         root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        names.append(entry.fileName());
        if (entry.isDir() && !entry.isSymLink()) {
            for (const QString& name : Contents(entry.filePath())) {
                names.append(entry.fileName() + QLatin1Char('/') + name);
            }
        }
    }
    return names;
}

/// Runs the action on the first modal box that comes up (inside its own event loop) while the
/// returned timer lives; when none has come up after a while, closes every window instead, so
/// that a start that asks nothing ends rather than runs on.
std::unique_ptr<QTimer> WhenModalAppears(const std::function<void(QWidget*)>& action)
{
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(20);
    QTimer* timer = poll.get();
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, waited] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal != nullptr && modal->isVisible()) {
            timer->stop();
            action(modal);
        } else if (++*waited > 500) {
            timer->stop();
            QApplication::closeAllWindows();
        }
    });
    poll->start();
    return poll;
}

}  // namespace

// The command line: --root, --help, --version and the refusals; the library the window opens
// on and the first start that asks for one; the window's icon.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rootFolderIsTakenAbsoluteWithoutATrailingSeparator();
    void rootFolderKeepsItsBytesAndItsDotDot();
    void withoutRootNoFolderIsTakenYet();
    void refusals_data();
    void refusals();
    void helpAndVersionEndAtOnce();
    void nothingKnown_TheChooserComesUpAndItsCancelEndsWithNothingWritten();
    void aChosenLibraryIsRememberedAndTheNextStartOpensIt();
    void rootAndAProgramFolderThatIsATree_OpenWithoutAskingOrWriting();
    void windowIconIsVmusOwnAtEverySize();

private:
    /// The user's settings of this run: a folder of its own for each test.
    std::unique_ptr<QTemporaryDir> m_config;
    QByteArray m_stateDir;
};

void ApplicationTest::initTestCase()
{
    vmu::SetApplicationNames();
    m_stateDir = qgetenv("VMU_STATE_DIR");
}

void ApplicationTest::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config->path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config->path());
}

void ApplicationTest::cleanup()
{
    qputenv("VMU_STATE_DIR", m_stateDir);
}

void ApplicationTest::rootFolderIsTakenAbsoluteWithoutATrailingSeparator()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string path = QDir::toNativeSeparators(folder.path()).toStdString();
    const vmu::StartOptions options =
        vmu::ReadCommandLine({"vmu", "--root", path + (QDir::separator() == '/' ? "/" : "\\")});
    QVERIFY(!options.exitCode);
    QCOMPARE(options.root.value_or(""), path);
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--root=" + path}).root.value_or(""), path);
}

void ApplicationTest::rootFolderKeepsItsBytesAndItsDotDot()
{
#ifdef _WIN32
    QSKIP("Windows names are UTF-16 and Windows folds \"..\" itself");
#else
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string base = folder.path().toStdString();
    // Not UTF-8: decoded as text it would name another folder.
    const std::string odd = base + "/lib\xff\xfe";
    QVERIFY(QDir().mkpath(folder.path() + "/target/inner"));
    QCOMPARE(::mkdir(odd.c_str(), 0755), 0);
    QCOMPARE(::symlink((base + "/target/inner").c_str(), (base + "/link").c_str()), 0);

    QCOMPARE(vmu::ReadCommandLine({"vmu", "--root", odd}).root.value_or(""), odd);
    // The system goes up from where the link leads ("target"); "link/.." is not the base.
    const std::string throughLink = base + "/link/..";
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--root", throughLink}).root.value_or(""), throughLink);
#endif
}

void ApplicationTest::withoutRootNoFolderIsTakenYet()
{
    // The library is found after the command line, once the window's boxes can ask.
    const vmu::StartOptions options = vmu::ReadCommandLine({"vmu"});
    QVERIFY(!options.exitCode);
    QVERIFY(!options.root);
}

void ApplicationTest::refusals_data()
{
    QTest::addColumn<Arguments>("arguments");
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    QTest::newRow("missing folder") << Arguments{"vmu", "--root", "/nonexistent/velmora"};
    QTest::newRow("a file, not a folder") << Arguments{"vmu", "--root", program};
    QTest::newRow("empty folder name") << Arguments{"vmu", "--root", ""};
    QTest::newRow("unknown option") << Arguments{"vmu", "--colour"};
    QTest::newRow("root without a folder") << Arguments{"vmu", "--root"};
    QTest::newRow("stray argument") << Arguments{"vmu", "extra"};
}

void ApplicationTest::refusals()
{
    QFETCH(Arguments, arguments);
    const vmu::StartOptions options = vmu::ReadCommandLine(arguments);
    QCOMPARE(options.exitCode, std::optional<int>(2));
}

void ApplicationTest::helpAndVersionEndAtOnce()
{
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--version"}).exitCode, std::optional<int>(0));
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--help"}).exitCode, std::optional<int>(0));
}

void ApplicationTest::nothingKnown_TheChooserComesUpAndItsCancelEndsWithNothingWritten()
{
    // The program in a folder of its own, which is no Velmora tree, and nothing remembered.
    vmu::test::TempTree program;
    program.file("bin/vmu", "program");
    program.file("readme.txt", "text");
    const auto before = program.snapshot();
    vmu::test::TempTree state;
    const std::string stateDir = state.path("vmu-state");
    qputenv("VMU_STATE_DIR", QByteArray::fromStdString(stateDir));

    QString title;
    bool systemFolderChooser = false;
    const auto poll = WhenModalAppears([&](QWidget* modal) {
        title = modal->windowTitle();
        systemFolderChooser = qobject_cast<QFileDialog*>(modal) != nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    });
    const int status = vmu::RunWindow(vmu::StartOptions{}, program.root());

    QCOMPARE(status, 0);
    QCOMPARE(title, QString::fromUtf8(vmu::library_choice_texts::kChooserTitle));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(),
                         QApplication::topLevelWidgets().cend(),
                         [](const QWidget* widget) { return widget->isVisible(); }));
    // No setting, no lock or state folder, no file changed. Only the toolkit's own folder
    // chooser, when it is what asks, keeps its last folder and view for every program in
    // QtProject.conf as it closes.
    QStringList written = Contents(m_config->path());
    if (systemFolderChooser) {
        written.removeAll(QStringLiteral("QtProject.conf"));
    }
    QCOMPARE(written, QStringList());
    QVERIFY(!QFileInfo::exists(QString::fromStdString(stateDir)));
    QCOMPARE(program.snapshot(), before);
}

void ApplicationTest::aChosenLibraryIsRememberedAndTheNextStartOpensIt()
{
    vmu::test::TempTree program;
    program.dir("bin");
    vmu::test::TempTree library;
    library.dir("Dictionaries");
    vmu::RealFileSystem fs;
    vmu::test::ScriptedDialogs dialogs;
    dialogs.libraryAnswers = {library.root()};
    vmu::QtSettingsStore settings;

    QCOMPARE(vmu::StartLibrary(fs, dialogs, settings, std::nullopt, program.root()).value_or(""),
             library.root());
    QCOMPARE(dialogs.libraryRequests.size(), std::size_t(1));
    QCOMPARE(dialogs.libraryRequests[0].text,
             std::string(vmu::library_choice_texts::kFirstStartText));

    // The next start, with the user's settings as they were left, asks nothing.
    bool asked = false;
    const auto poll = WhenModalAppears([&asked](QWidget* modal) {
        asked = true;
        modal->close();
    });
    QCOMPARE(vmu::FindWindowLibrary(vmu::StartOptions{}, program.root()).value_or(""),
             library.root());
    QVERIFY(!asked);
    vmu::QtSettingsStore next;
    QCOMPARE(vmu::RecentLibraries(next), std::vector<std::string>{library.root()});
    // Stored beside the host's settings.
    QSettings stored(QSettings::UserScope, QStringLiteral("VMU"), QStringLiteral("VMU"));
    QCOMPARE(stored.value(QStringLiteral("Common/Library")).toString(),
             QString::fromStdString(library.root()));
}

void ApplicationTest::rootAndAProgramFolderThatIsATree_OpenWithoutAskingOrWriting()
{
    vmu::test::TempTree program;
    program.file("Velmora.exe", "host");
    vmu::test::TempTree given;
    vmu::test::TempTree remembered;
    remembered.dir("Dictionaries");
    {
        vmu::QtSettingsStore settings;
        QVERIFY(vmu::RememberLibrary(settings, remembered.root()));
    }
    const QStringList settingsBefore = Contents(m_config->path());

    bool asked = false;
    const auto poll = WhenModalAppears([&asked](QWidget* modal) {
        asked = true;
        modal->close();
    });
    vmu::StartOptions rooted;
    rooted.root = given.root();
    // --root need not be a tree, and beats a program's folder that is one.
    QCOMPARE(vmu::FindWindowLibrary(rooted, program.root()).value_or(""), given.root());
    // The program's folder that is a tree beats the remembered library.
    QCOMPARE(vmu::FindWindowLibrary(vmu::StartOptions{}, program.root()).value_or(""),
             program.root());
    QVERIFY(!asked);
    // Neither is remembered.
    vmu::QtSettingsStore settings;
    QCOMPARE(vmu::RememberedLibrary(settings), remembered.root());
    QCOMPARE(vmu::RecentLibraries(settings), std::vector<std::string>{remembered.root()});
    QCOMPARE(Contents(m_config->path()), settingsBefore);
}

void ApplicationTest::windowIconIsVmusOwnAtEverySize()
{
    vmu::SetApplicationIcon();
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
    // The picture itself, not a stand-in of the style's.
    // (A pixmap keeps its colours premultiplied, so both are compared that way.)
    const QImage drawn =
        icon.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage own = QImage(QStringLiteral(":/icons/vmu-64.png"))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!own.isNull());
    QCOMPARE(drawn, own);
}

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
