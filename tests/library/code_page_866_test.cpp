/*
 * Checks decoding of the DOS code page 866 into UTF-8, for Russian letters, plain ASCII and a few
 * symbols.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/code_page_866.h"

namespace vmu {
namespace {

TEST(CodePage866, DecodesTheRussianAlphabet)
{
    // "Словарь" and "ёжик" as a DOS archiver writes them.
    EXPECT_EQ(CodePage866::decode("\x91\xab\xae\xa2\xa0\xe0\xec"), "Словарь");
    EXPECT_EQ(CodePage866::decode("\xf1\xa6\xa8\xaa"), "ёжик");
    // The small letters are split: A0 to AF hold а to п, and р to я follow only at E0.
    EXPECT_EQ(CodePage866::decode("\x80\x9f\xa0\xaf\xe0\xef\xf0"), "АЯапряЁ");
}

TEST(CodePage866, KeepsAsciiAndGivesEveryByteACharacter)
{
    EXPECT_EQ(CodePage866::decode("RST/velmora.ini"), "RST/velmora.ini");
    EXPECT_EQ(CodePage866::codePointOf(0xB0), U'\u2591');
    EXPECT_EQ(CodePage866::codePointOf(0xC4), U'\u2500');
    EXPECT_EQ(CodePage866::codePointOf(0xFC), U'\u2116');
    EXPECT_EQ(CodePage866::codePointOf(0xFF), U'\u00A0');
}

}  // namespace
}  // namespace vmu
