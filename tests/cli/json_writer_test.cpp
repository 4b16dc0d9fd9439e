/*
 * Checks that JsonString quotes and escapes one text and that JsonObject joins members, added by
 * chained calls, into one line of JSON ended by str(). Bytes that are not UTF-8 become replacement
 * characters, so the result stays valid JSON.
 */
#include <gtest/gtest.h>

#include "cli/json_writer.h"

namespace vmu::cli {
namespace {

struct EscapeRow {
    const char* name;
    // A std::string and not a pointer, because the row Nul holds a zero byte in the middle.
    std::string text;
    std::string json;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const EscapeRow& row, std::ostream* out)
{
    *out << row.name;
}

class JsonStringEscapes : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(JsonStringEscapes, GivesValidJsonInUtf8)
{
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringEscapes,
    ::testing::Values(
        EscapeRow{"Plain", "Bible.idx", "\"Bible.idx\""},
        EscapeRow{"Cyrillic", "Установлено: 3", "\"Установлено: 3\""},
        EscapeRow{"QuoteAndBackslash", "Commentaries\\\"x\"", "\"Commentaries\\\\\\\"x\\\"\""},
        EscapeRow{"LineBreaks", "a\r\nb\tc", "\"a\\r\\nb\\tc\""},
        EscapeRow{"OtherControls", std::string("a\x01\x1f\x7f", 4), "\"a\\u0001\\u001f\\u007f\""},
        EscapeRow{"Nul", std::string("a\0b", 3), "\"a\\u0000b\""},
        EscapeRow{"FourByteCharacter", "\xF0\x9F\x93\x96", "\"\xF0\x9F\x93\x96\""},
        EscapeRow{"StrayContinuationByte", "a\x80z", "\"a\xEF\xBF\xBDz\""},
        EscapeRow{"TruncatedSequence", "\xD0", "\"\xEF\xBF\xBD\""},
        EscapeRow{"Cp1251Bytes", "\xC0\xE1", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeRow{"OverlongSlash", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        EscapeRow{"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}),
    [](const ::testing::TestParamInfo<EscapeRow>& info) { return std::string(info.param.name); });

// Members keep the order of the calls and are not sorted. An empty list is still written, as [].
TEST(JsonObject, KeepsMembersInOrderWithArraysAndNull)
{
    const std::string json = JsonObject()
                                 .add("query", "ab")
                                 .add("installed", std::vector<std::string>{"x", "y"})
                                 .add("reserve", std::vector<std::string>{})
                                 .addNull("message")
                                 .str();
    EXPECT_EQ(json, R"({"query": "ab", "installed": ["x", "y"], "reserve": [], "message": null})");
}

// A reader has to get a truth value and not the text "true", so no quotes are written.
TEST(JsonObject, WritesTruthValuesBare)
{
    EXPECT_EQ(JsonObject().addBool("a", true).addBool("b", false).str(),
              R"({"a": true, "b": false})");
}

}  // namespace
}  // namespace vmu::cli
