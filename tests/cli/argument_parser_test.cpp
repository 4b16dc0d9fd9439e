/*
 * Turns lists of argument strings into ParsedArguments and checks the outcome: an action, an error
 * text, a root and a command request. One table holds lines that must give Action::Run with exact
 * strings, a second one lines that must give Action::UsageError with an exact message. Single
 * tests cover option values, the rank of help and version, and the helpers NamesCommand,
 * FirstPositional and ClosestCommandName.
 */
#include "cli/argument_parser.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vmu::test {
namespace {

using cli::NamesCommand;
using cli::ParseArguments;
using Action = cli::ParsedArguments::Action;

struct ParseRow {
    const char* name;
    std::vector<std::string> arguments;
    std::string command;
    std::vector<std::string> positional;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseRow.
void PrintTo(const ParseRow& row, std::ostream* out)
{
    *out << row.name;
}

class ParsedCommandLine : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParsedCommandLine, KeepsTheCommandAndItsArgumentsByteForByte)
{
    const cli::ParsedArguments parsed = ParseArguments(GetParam().arguments);
    // The row NoCommand passes here too: a line without a command is still Action::Run, with an
    // empty command.
    EXPECT_EQ(parsed.action, Action::Run) << parsed.error;
    EXPECT_EQ(parsed.request.command, GetParam().command);
    EXPECT_EQ(parsed.request.arguments, GetParam().positional);
}

// An option that takes a value takes the next string whatever it looks like: "--in" consumes
// "--json", which leaves only "ab". After the first "--" each string is positional, even a second
// "--".
INSTANTIATE_TEST_SUITE_P(
    Lines, ParsedCommandLine,
    ::testing::Values(
        ParseRow{
            "OptionsAnywhere", {"--json", "info", "--to", "x", "1", "a b"}, "info", {"1", "a b"}},
        ParseRow{"NotUtf8", {"info", "1", "\xff\xfe"}, "info", {"1", "\xff\xfe"}},
        ParseRow{"ControlCharacters", {"info", "a\nb", "\x1b[31m"}, "info", {"a\nb", "\x1b[31m"}},
        ParseRow{"AfterDoubleDash",
                 {"info", "--", "--json", "-h", "--"},
                 "info",
                 {"--json", "-h", "--"}},
        ParseRow{"LoneDashAndEmpty", {"info", "-", ""}, "info", {"-", ""}},
        ParseRow{"ValueLooksLikeAnOption", {"search", "--in", "--json", "ab"}, "search", {"ab"}},
        ParseRow{"NoCommand", {"--json"}, "", {}}),
    [](const ::testing::TestParamInfo<ParseRow>& info) { return std::string(info.param.name); });

// "--root /a" and "--root=/b\xff" fill the same field, so the second replaces the first. An empty
// value, as after "--output" or in "--in=", is kept as a present empty string, while an option
// that is not given stays nullopt.
TEST(ParsedOptions, TakeTheirValuesExactlyAndTheLastOneWins)
{
    const cli::ParsedArguments parsed =
        ParseArguments({"report", "--root", "/a", "--root=/b\xff", "--form=book", "--output", "",
                        "--to", "reserve", "--in=", "--category", "7", "--json"});
    ASSERT_EQ(parsed.action, Action::Run) << parsed.error;
    EXPECT_EQ(parsed.root, std::optional<std::string>("/b\xff"));
    EXPECT_EQ(parsed.request.form, std::optional<std::string>("book"));
    EXPECT_EQ(parsed.request.output, std::optional<std::string>(""));
    EXPECT_EQ(parsed.request.to, std::optional<std::string>("reserve"));
    EXPECT_EQ(parsed.request.in, std::optional<std::string>(""));
    EXPECT_EQ(parsed.request.category, std::optional<std::string>("7"));
    EXPECT_TRUE(parsed.request.json);
    EXPECT_EQ(ParseArguments({"list"}).root, std::nullopt);
}

struct ErrorRow {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
};

void PrintTo(const ErrorRow& row, std::ostream* out)
{
    *out << row.name;
}

class RefusedCommandLine : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(RefusedCommandLine, IsAUsageErrorOfOneLine)
{
    const cli::ParsedArguments parsed = ParseArguments(GetParam().arguments);
    EXPECT_EQ(parsed.action, Action::UsageError);
    EXPECT_EQ(parsed.error, GetParam().error);
}

// Short options are read letter by letter: "-hx" accepts h and fails at x, and "-root" fails at r.
// An unknown option is named without dashes or value, a value error with the dashes. The last row
// shows that an error outranks a --help before it.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedCommandLine,
    ::testing::Values(
        ErrorRow{"UnknownLong", {"list", "--bogus"}, "Неизвестный параметр «bogus»."},
        ErrorRow{"UnknownLongWithValue", {"list", "--bogus=1"}, "Неизвестный параметр «bogus»."},
        ErrorRow{"UnknownShort", {"list", "-hx"}, "Неизвестный параметр «x»."},
        ErrorRow{"SingleDashLong", {"list", "-root", "x"}, "Неизвестный параметр «r»."},
        ErrorRow{"MissingValue", {"move", "1", "x", "--to"}, "Отсутствует значение после «--to»."},
        ErrorRow{"ValueOfAFlag", {"list", "--json=yes"}, "Неожиданное значение после «--json»."},
        ErrorRow{"ErrorBeforeHelp", {"--help", "--bogus"}, "Неизвестный параметр «bogus»."}),
    [](const ::testing::TestParamInfo<ErrorRow>& info) { return std::string(info.param.name); });

// The action goes by rank and not by position: -h wins over the --version before it.
TEST(ParsedCommandLine, HelpComesBeforeVersionAndTheCommand)
{
    EXPECT_EQ(ParseArguments({"list", "--version", "-h"}).action, Action::Help);
    EXPECT_EQ(ParseArguments({"list", "--help"}).action, Action::Help);
    EXPECT_EQ(ParseArguments({"--version", "list"}).action, Action::Version);
    // After "--" they are arguments.
    EXPECT_EQ(ParseArguments({"info", "1", "--", "--help"}).action, Action::Run);
}

// Options have to be skipped with their values: in {"--category", "info", "list"} the word info is
// a value, so list decides. In the last case the second "--" is itself the first positional
// argument and hides list.
TEST(NamesCommand, LooksAtTheFirstPositionalArgumentOnly)
{
    EXPECT_TRUE(NamesCommand({"list"}));
    EXPECT_TRUE(NamesCommand({"--root", "lib", "--json", "list"}));
    EXPECT_TRUE(NamesCommand({"--root=lib", "list"}));
    EXPECT_TRUE(NamesCommand({"--", "list"}));
    EXPECT_TRUE(NamesCommand({"--category", "info", "list"}));
    // The value of --root is not the command.
    EXPECT_FALSE(NamesCommand({"--root", "list"}));
    EXPECT_FALSE(NamesCommand({}));
    EXPECT_FALSE(NamesCommand({"--root", "lib"}));
    EXPECT_FALSE(NamesCommand({"lib", "list"}));
    EXPECT_FALSE(NamesCommand({"--", "--", "list"}));
}

struct ClosestRow {
    const char* typed;
    const char* meant;
};

// Swapped neighbours and one dropped letter are near enough; a lone m is not, although move begins
// with it.
TEST(ClosestCommandName, SuggestsANearCommandAndNothingForAFarName)
{
    const ClosestRow rows[] = {
        {"mvoe", "move"},
        {"lst", "list"},
        {"serach", "search"},
        {"inof", "info"},
        {"reprot", "report"},
        {"set-languag", "set-language"},
        {"xyzzy", ""},
        {"", ""},
        {"m", ""},
    };
    for (const ClosestRow& row : rows) {
        EXPECT_EQ(cli::ClosestCommandName(row.typed), row.meant) << row.typed;
    }
}

TEST(ParsedArguments, HelpAsTheCommandAsksForTheHelp)
{
    EXPECT_EQ(cli::ParseArguments({"help"}).action, cli::ParsedArguments::Action::Help);
    // The word is returned as typed, whether or not it is a command.
    EXPECT_EQ(cli::FirstPositional({"--root", "lib", "mvoe", "x"}),
              std::optional<std::string>("mvoe"));
    EXPECT_EQ(cli::FirstPositional({"--root", "lib"}), std::nullopt);
}

}  // namespace
}  // namespace vmu::test
