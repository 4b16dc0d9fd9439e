#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "qt/application.h"

// The command line: --root, --help, --version and the refusals.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vmu::SetApplicationNames(); }
    void rootFolderIsTakenAbsoluteWithoutATrailingSeparator();
    void withoutRootTheProgramsFolderIsTheRoot();
    void refusals_data();
    void refusals();
    void helpAndVersionEndAtOnce();
};

void ApplicationTest::rootFolderIsTakenAbsoluteWithoutATrailingSeparator()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const vmu::StartOptions options =
        vmu::ReadCommandLine({QStringLiteral("vmu"), QStringLiteral("--root"), folder.path() + QStringLiteral("/")});
    QVERIFY(!options.exitCode);
    QCOMPARE(QString::fromStdString(options.root), QDir::toNativeSeparators(QDir::cleanPath(folder.path())));
}

void ApplicationTest::withoutRootTheProgramsFolderIsTheRoot()
{
    const vmu::StartOptions options = vmu::ReadCommandLine({QStringLiteral("vmu")});
    QVERIFY(!options.exitCode);
    QCOMPARE(QString::fromStdString(options.root), QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

void ApplicationTest::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("missing folder") << QStringList{"vmu", "--root", "/nonexistent/velmora"};
    QTest::newRow("a file, not a folder") << QStringList{"vmu", "--root", QCoreApplication::applicationFilePath()};
    QTest::newRow("unknown option") << QStringList{"vmu", "--colour"};
    QTest::newRow("root without a folder") << QStringList{"vmu", "--root"};
    QTest::newRow("stray argument") << QStringList{"vmu", "extra"};
}

void ApplicationTest::refusals()
{
    QFETCH(QStringList, arguments);
    const vmu::StartOptions options = vmu::ReadCommandLine(arguments);
    QCOMPARE(options.exitCode, std::optional<int>(2));
}

void ApplicationTest::helpAndVersionEndAtOnce()
{
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--version"}).exitCode, std::optional<int>(0));
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--help"}).exitCode, std::optional<int>(0));
}

QTEST_GUILESS_MAIN(ApplicationTest)
#include "application_test.moc"
