/*
 * Checks the conversion between Windows-1251 bytes and UTF-8 in both directions. The tests over
 * all 256 byte values establish that decoding loses nothing, and the table rows pin single
 * characters to their code points. Encoding is also given characters and broken sequences that
 * have no byte, which must become question marks. The last test moves each byte value through a
 * run of ASCII, because decoding takes such runs in blocks and a block's edge must not change the
 * result.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/code_page_1251.h"
#include "library/utf8.h"

namespace vmu::test {
namespace {

std::string allBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        // Values from 128 up need the cast because char may be signed; the bit pattern is what
        // counts here.
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

TEST(CodePage1251, EveryByteComesBackUnchanged)
{
    const std::string bytes = allBytes();
    EXPECT_EQ(CodePage1251::encode(CodePage1251::decode(bytes)), bytes);
}

TEST(CodePage1251, EveryByteHasACharacterOfItsOwn)
{
    // Holds the code points met so far. If two bytes shared one, encode could give back only one
    // of them and the round trip of all bytes would fail.
    std::u32string seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = CodePage1251::codePointOf(static_cast<unsigned char>(b));
        EXPECT_EQ(seen.find(cp), std::u32string::npos) << "byte " << b;
        seen.push_back(cp);
    }
}

struct ByteRow {
    unsigned char byte;
    char32_t codePoint;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const ByteRow& row, std::ostream* out)
{
    *out << static_cast<int>(row.byte);
}

class CodePageBytes : public ::testing::TestWithParam<ByteRow> {};

TEST_P(CodePageBytes, DecodesToTheCharacterAndBack)
{
    const ByteRow row = GetParam();
    const std::string byte(1, static_cast<char>(row.byte));
    EXPECT_EQ(CodePage1251::codePointOf(row.byte), row.codePoint);
    EXPECT_EQ(CodePage1251::decode(byte), Utf8::encodeCodePoint(row.codePoint));
    // Decoding and encoding are checked apart from each other, so two tables with the same mistake
    // cannot cancel out as they could in a plain round trip.
    EXPECT_EQ(CodePage1251::encode(Utf8::encodeCodePoint(row.codePoint)), byte);
}

// From 0xC0 to 0xFF the code point is the byte plus 0x350: 0xC0 gives 0x0410 and 0xFF gives
// 0x044F. The letters at 0xA8 and 0xB8 lie outside that run and need entries of their own.
INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageBytes,
    ::testing::Values(ByteRow{0x00, 0x0000}, ByteRow{0x0D, 0x000D}, ByteRow{0x7F, 0x007F},
                      ByteRow{0x80, 0x0402}, ByteRow{0x88, 0x20AC},
                      ByteRow{0x98, 0x0098},  // unassigned in the code page
                      ByteRow{0x99, 0x2122}, ByteRow{0xA0, 0x00A0}, ByteRow{0xA8, 0x0401},
                      ByteRow{0xB8, 0x0451}, ByteRow{0xB9, 0x2116}, ByteRow{0xC0, 0x0410},
                      ByteRow{0xDF, 0x042F}, ByteRow{0xE0, 0x0430}, ByteRow{0xFF, 0x044F}));

struct ReplacementRow {
    const char* name;
    std::string utf8;
    std::string bytes;
};

// Printed by what names the row: as raw bytes its padding would be read uninitialised.
void PrintTo(const ReplacementRow& row, std::ostream* out)
{
    *out << row.name;
}

class CodePageReplacement : public ::testing::TestWithParam<ReplacementRow> {};

TEST_P(CodePageReplacement, ACharacterTheCodePageCannotHoldBecomesAQuestionMark)
{
    EXPECT_EQ(CodePage1251::encode(GetParam().utf8), GetParam().bytes);
}

// One question mark stands for one character, not for one byte: the four bytes of the emoji give a
// single mark. U+0081 has no byte, since 0x81 stands for another character, while U+0098 passes
// because the unassigned byte 0x98 maps to it. Some literals are split before "b" because a hex
// escape would otherwise swallow that letter as a further digit.
INSTANTIATE_TEST_SUITE_P(Rows, CodePageReplacement,
                         ::testing::Values(ReplacementRow{"Latin1Letter", "caf\xC3\xA9", "caf?"},
                                           ReplacementRow{"Greek", "\xCE\xB1\xCE\xB2", "??"},
                                           ReplacementRow{"Cjk",
                                                          "a\xE4\xB8\xAD"
                                                          "b",
                                                          "a?b"},
                                           ReplacementRow{"Emoji", "\xF0\x9F\x98\x80", "?"},
                                           ReplacementRow{"OtherC1Control", "\xC2\x81", "?"},
                                           ReplacementRow{"CyrillicOutsideTheCodePage", "\xD3\x98",
                                                          "?"},  // U+04D8
                                           ReplacementRow{"MalformedByte",
                                                          "a\xFF"
                                                          "b",
                                                          "a?b"},
                                           ReplacementRow{"CutSequence", "ab\xD0", "ab?"},
                                           ReplacementRow{"RussianStays", "Мир", "\xCC\xE8\xF0"}),
                         [](const ::testing::TestParamInfo<ReplacementRow>& info) {
                             // The row name becomes part of the test name, so names must be unique
                             // and made of letters and digits.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace vmu::test

namespace vmu::test {
namespace {

TEST(CodePage1251, AByteAmongASCIIDecodesAsAloneWhereverItStands)
{
    // ASCII is taken eight bytes at a time: every byte, at every place of a run, must come
    // out as it does alone.
    for (int b = 0; b < 256; ++b) {
        const std::string alone = CodePage1251::decode(std::string(1, static_cast<char>(b)));
        // Twenty places cover two whole blocks of eight, 0 to 7 and 8 to 15, and the four bytes
        // left over.
        for (std::size_t at = 0; at < 20; ++at) {
            std::string bytes(20, 'a');
            bytes[at] = static_cast<char>(b);
            // For byte 0xC0 at place 9 this is nine letters, the two UTF-8 bytes of U+0410 and ten
            // letters, 21 bytes in all.
            const std::string want = std::string(at, 'a') + alone + std::string(20 - at - 1, 'a');
            // Stops at the first mismatch, as a broken block step could otherwise report
            // thousands.
            ASSERT_EQ(CodePage1251::decode(bytes), want) << b << " at " << at;
        }
    }
}

}  // namespace
}  // namespace vmu::test
