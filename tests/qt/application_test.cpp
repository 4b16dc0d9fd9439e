#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "qt/application.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using Arguments = std::vector<std::string>;
Q_DECLARE_METATYPE(Arguments)

// The command line: --root, --help, --version and the refusals.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vmu::SetApplicationNames(); }
    void rootFolderIsTakenAbsoluteWithoutATrailingSeparator();
    void rootFolderKeepsItsBytesAndItsDotDot();
    void withoutRootTheProgramsFolderIsTheRoot();
    void refusals_data();
    void refusals();
    void helpAndVersionEndAtOnce();
};

void ApplicationTest::rootFolderIsTakenAbsoluteWithoutATrailingSeparator()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string path = QDir::toNativeSeparators(folder.path()).toStdString();
    const vmu::StartOptions options =
        vmu::ReadCommandLine({"vmu", "--root", path + (QDir::separator() == '/' ? "/" : "\\")});
    QVERIFY(!options.exitCode);
    QCOMPARE(options.root, path);
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--root=" + path}).root, path);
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

    QCOMPARE(vmu::ReadCommandLine({"vmu", "--root", odd}).root, odd);
    // The system goes up from where the link leads ("target"); "link/.." is not the base.
    const std::string throughLink = base + "/link/..";
    QCOMPARE(vmu::ReadCommandLine({"vmu", "--root", throughLink}).root, throughLink);
#endif
}

void ApplicationTest::withoutRootTheProgramsFolderIsTheRoot()
{
    const vmu::StartOptions options = vmu::ReadCommandLine({"vmu"});
    QVERIFY(!options.exitCode);
    QCOMPARE(QString::fromStdString(options.root),
             QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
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

QTEST_GUILESS_MAIN(ApplicationTest)
#include "application_test.moc"
