/*
 * Checks how settings written by Qt are read back from INI text, first as plain strings and then
 * through a store on disk. The table puts one encoded value at a time into a small file and
 * compares what ReadIniString decodes. The later tests redirect environment variables that the
 * code under test looks up by itself, so each variable has to be set before the call that uses it.
 * They change the whole process and cannot run beside other threads that read the environment.
 */
#include "platform/ini_settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/program_folder.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

struct IniRow {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::string line;  // the value as Qt 6.4's QSettings writes it, or reads it back
    // Empty when the line holds something other than one string, such as the list a,b or a value
    // of another type.
    std::optional<std::string> value;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const IniRow& row, std::ostream* out)
{
    *out << row.name;
}

class ReadIniString : public ::testing::TestWithParam<IniRow> {};

TEST_P(ReadIniString, ReadsTheValueAsQSettingsDoes)
{
    // K stands between two other keys, so a read that ran past the end of its value would take in
    // Last=2 and fail the comparison.
    const std::string file = "[Common]\nOther=1\nK=" + GetParam().line + "\nLast=2\n";
    EXPECT_EQ(vmu::ReadIniString(file, "Common", "K"), GetParam().value);
}

// The lines are the bytes QSettings wrote for these strings (and, for the last rows, what it
// reads back from lines written by hand).
INSTANTIATE_TEST_SUITE_P(
    Values, ReadIniString,
    ::testing::Values(
        IniRow{"Plain", "/home/a b/Velmora", "/home/a b/Velmora"},
        IniRow{"Backslashes", "C:\\\\Program Files\\\\Velmora", "C:\\Program Files\\Velmora"},
        IniRow{"TwoBackslashes", "a\\\\\\\\b", "a\\\\b"},
        IniRow{"Quotes", "say \\\"hi\\\"", "say \"hi\""}, IniRow{"Comma", "\"a,b\"", "a,b"},
        IniRow{"LeadingBlanks", "\"  lead\"", "  lead"},
        IniRow{"TrailingBlanks", "\"trail  \"", "trail  "},
        IniRow{"Cyrillic",
               "/\xD0\xB4\xD0\xBE\xD0\xBC/\xD0\x91\xD0\xB8\xD0\xB1\xD0\xBB\xD0\xB8\xD1\x8F",
               "/\xD0\xB4\xD0\xBE\xD0\xBC/\xD0\x91\xD0\xB8\xD0\xB1\xD0\xBB\xD0\xB8\xD1\x8F"},
        IniRow{"OtherUnicode", "\xE2\x82\xAC \xF0\x9D\x84\x9E \xC3\xBC",
               "\xE2\x82\xAC \xF0\x9D\x84\x9E \xC3\xBC"},
        IniRow{"CyrillicCommaAndQuotes", "\"/home/user/\xD0\x9C\xD0\xBE\xD1\x8F, \\\"x\\\"\"",
               "/home/user/\xD0\x9C\xD0\xBE\xD1\x8F, \"x\""},
        IniRow{"EqualsAndSemicolon", "\"x=y;z\"", "x=y;z"}, IniRow{"LeadingAt", "@@at", "@at"},
        IniRow{"Tab", "tab\\there", "tab\there"}, IniRow{"LineBreak", "nl\\nx", "nl\nx"},
        IniRow{"ControlCharacters",
               "a\\x1z\\rq\x7f"
               "b",
               "a\x01z\rq\x7f"
               "b"},
        IniRow{"HexAfterAControlCharacter", "a\\x1\\x35\\x66",
               "a\x01"
               "5f"},
        IniRow{"Hash", "#hash", "#hash"}, IniRow{"Empty", "", ""},
        IniRow{"Apostrophes", "'apos' ?", "'apos' ?"},
        IniRow{"BlanksAroundAnUnquotedValue", "  spaced value  ", "spaced value"},
        IniRow{"TextAfterAQuote", "\"q\" tail ; comment", "qtail "},
        IniRow{"LongHexEscape", "\\x41\\x00e9z", "A\xC3\xA9z"}, IniRow{"OctalEscape", "\\101", "A"},
        IniRow{"CarriedOverALineBreak", "one\\\n  two", "one  two"},
        IniRow{"ExplicitString", "@String(x)", "x"}, IniRow{"AList", "a,b", std::nullopt},
        IniRow{"AnotherType", "@ByteArray(x)", std::nullopt}),
    [](const ::testing::TestParamInfo<IniRow>& info) { return std::string(info.param.name); });

TEST(ReadIniStringIn, AFileTakesTheKeyOfItsGroupOnly)
{
    // The text starts with a UTF-8 byte order mark, ends its lines with CR LF and opens [Common]
    // twice. The later group wins, so the answer is /last and not /first, and the same key in
    // [Other] does not leak in.
    const std::string file =
        "\xEF\xBB\xBF; a comment\r\n[General]\r\nLibrary=/general\r\n"
        "[Common]\r\nLibrary = /first\r\n\r\n[Other]\r\nLibrary=/other\r\n"
        "[Common]\r\nLibrary=/last\r\n";
    EXPECT_EQ(vmu::ReadIniString(file, "Common", "Library"), "/last");
    EXPECT_EQ(vmu::ReadIniString(file, "General", "Library"), "/general");
    EXPECT_EQ(vmu::ReadIniString(file, "Common", "Missing"), std::nullopt);
    EXPECT_EQ(vmu::ReadIniString("", "Common", "Library"), std::nullopt);
}

#ifndef _WIN32

TEST(IniSettingsStore, ReadsTheUsersFileUnderXdgConfigHomeAndWritesNothing)
{
    const TempTree config;
    config.file("VMU/VMU.conf", "[Common]\nLibrary=\"/lib, \xD0\xB0\"\n");
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", config.root().c_str(), 1);

    EXPECT_EQ(UserIniFile("VMU", "VMU"), config.root() + "/VMU/VMU.conf");
    IniSettingsStore store("VMU");
    // A present key gives its value without the quotes that protect the comma; a missing key or a
    // missing settings file gives the caller's default.
    EXPECT_EQ(store.read("VMU", "Common", "Library", "none"), "/lib, \xD0\xB0");
    EXPECT_EQ(store.read("VMU", "Common", "Recent1", "none"), "none");
    EXPECT_EQ(store.read("Elsewhere", "Common", "Library", "none"), "none");
    const auto before = config.snapshot();
    EXPECT_FALSE(store.write("VMU", "Common", "Library", "/x"));
    EXPECT_EQ(config.snapshot(), before);

    // A variable that was not set before is removed, not set to an empty string, so later tests
    // find the environment as it was.
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

TEST(StartedProgramFolder, IsTheOneHandedOverOnce)
{
    setenv(kProgramFolderVariable, "/opt/velmora", 1);
    EXPECT_EQ(StartedProgramFolder(), "/opt/velmora");
    // Gone, so that nothing started from the window inherits it.
    EXPECT_EQ(std::getenv(kProgramFolderVariable), nullptr);
    // The first call used up the variable, so this one falls back to the running program's own
    // folder.
    EXPECT_EQ(StartedProgramFolder(), ProgramFolder());
}

#endif

}  // namespace
}  // namespace vmu::test
