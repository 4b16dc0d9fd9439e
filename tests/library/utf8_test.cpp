/*
 * Checks that Utf8 encodes and decodes code points and counts them in a string.
 */
#include <gtest/gtest.h>

#include "library/utf8.h"

namespace vmu::test {
namespace {

TEST(Utf8, EncodesAndDecodesEachLength)
{
    // One code point for each UTF-8 length, from one to four bytes.
    for (char32_t cp : {char32_t{0x41}, char32_t{0x0416}, char32_t{0x20AC}, char32_t{0x1F600}}) {
        const std::string bytes = Utf8::encodeCodePoint(cp);
        std::size_t i = 0;
        EXPECT_EQ(Utf8::decodeAt(bytes, i), cp);
        EXPECT_EQ(i, bytes.size());
    }
}

TEST(Utf8, AMalformedByteDecodesAloneAsTheReplacementCharacter)
{
    const std::string text = "\xD0\x41";  // lead byte followed by no continuation byte
    std::size_t i = 0;
    EXPECT_EQ(Utf8::decodeAt(text, i), 0xFFFDu);
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(Utf8::decodeAt(text, i), 0x41u);
    const std::string cut = "\xE2\x82";
    i = 0;
    // Only the first byte is passed over, though 82 could continue E2; the next call would start
    // at index 1.
    EXPECT_EQ(Utf8::decodeAt(cut, i), 0xFFFDu);
    EXPECT_EQ(i, 1u);
}

TEST(Utf8, CountsCodePointsAndFindsTheirOffsets)
{
    const std::string text = "Мир!";
    EXPECT_EQ(Utf8::length(text), 4u);
    // М and и take two bytes each, so the third character starts at byte 4. An index past the end
    // gives the size, 7.
    EXPECT_EQ(Utf8::offsetOf(text, 2), 4u);
    EXPECT_EQ(Utf8::offsetOf(text, 10), text.size());
}

}  // namespace
}  // namespace vmu::test
