/*
 * Checks a hand-made INI reader against the files that QSettings produces. QtTest runs
 * initTestCase first, which points the configuration folder at a temporary directory before either
 * side looks up its path. One test then compares the two file paths, and the other runs once for
 * each row of its data table. The rows share that one file, so each row overwrites the values left
 * by the row before.
 */
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "platform/ini_settings_store.h"
#include "qt/qt_settings_store.h"

// What the window's settings store writes, the command line's reader reads back the same, from
// the same file.
class IniSettingsRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theFileIsTheOneQSettingsUses();
    void aValueWrittenByTheWindowReadsBackTheSame_data();
    void aValueWrittenByTheWindowReadsBackTheSame();

private:
    QTemporaryDir m_config;
};

void IniSettingsRoundTripTest::initTestCase()
{
    QVERIFY(m_config.isValid());
    // Never the user's settings: both sides look under this folder.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}

void IniSettingsRoundTripTest::theFileIsTheOneQSettingsUses()
{
    const QSettings settings(QSettings::UserScope, QStringLiteral("VMU"), QStringLiteral("VMU"));
    QCOMPARE(QString::fromStdString(vmu::UserIniFile("VMU", "VMU")), settings.fileName());
}

void IniSettingsRoundTripTest::aValueWrittenByTheWindowReadsBackTheSame_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("/home/user/Velmora");
    // Backslash is the escape character of the INI format; the value itself holds two in a row
    // before the x, which must not read back as a hex escape.
    QTest::newRow("backslashes") << QStringLiteral("C:\\Program Files\\Velmora\\\\x");
    QTest::newRow("quotes") << QStringLiteral("say \"hi\" 'there'");
    QTest::newRow("commas") << QStringLiteral("/a,b/,c,");
    QTest::newRow("blanks around") << QStringLiteral("  lead and trail  ");
    QTest::newRow("cyrillic") << QStringLiteral("/home/пользователь/Моя библиотека");
    QTest::newRow("other non-ascii") << QStringLiteral("€ ü 𝄞 中文");
    QTest::newRow("equals and semicolons") << QStringLiteral("x=y;z ; w");
    QTest::newRow("at") << QStringLiteral("@String(x)");
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows:
    // "\x015f" would be one escape, not the character 1 and the text "5f".
    QTest::newRow("control characters") << QStringLiteral(
        "a\tb\nc\rd\x01"
        "5f\x7f");
    QTest::newRow("hash") << QStringLiteral("#not a comment");
    QTest::newRow("empty") << QString();
}

void IniSettingsRoundTripTest::aValueWrittenByTheWindowReadsBackTheSame()
{
    QFETCH(QString, value);
    vmu::QtSettingsStore writer;
    QVERIFY(writer.write("VMU", "Common", "Library", value.toStdString()));
    QVERIFY(writer.write("VMU", "Common", "Recent1", "/other"));
    vmu::IniSettingsStore reader("VMU");
    // The fallback "none" keeps a stored empty value apart from a missing key: the "empty" row
    // must give "", not "none".
    QCOMPARE(QString::fromStdString(reader.read("VMU", "Common", "Library", "none")), value);
    QCOMPARE(reader.read("VMU", "Common", "Recent1", "none"), std::string("/other"));
}

QTEST_MAIN(IniSettingsRoundTripTest)
#include "ini_settings_round_trip_test.moc"
