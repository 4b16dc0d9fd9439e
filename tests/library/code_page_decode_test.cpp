#include <gtest/gtest.h>

#include <string>

#include "library/code_page_1251.h"
#include "library/utf8.h"

namespace vmu {
namespace {

// Each byte decoded on its own, as the code page assigns it.
std::string decodedByteByByte(const std::string& bytes)
{
    std::string out;
    for (char c : bytes) {
        out += Utf8::encodeCodePoint(CodePage1251::codePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

TEST(CodePage1251Decode, EveryByteInEveryPositionOfAsciiRunsGivesItsCharacterAndEncodesBack)
{
    // Every byte value after ASCII runs of 0 to 17 bytes, so that it falls at every place of
    // the eight-byte steps and at the very end.
    for (int run = 0; run < 18; ++run) {
        std::string bytes;
        for (int b = 0; b < 256; ++b) {
            bytes += std::string(static_cast<std::size_t>(run), 'a' + static_cast<char>(b % 26));
            bytes.push_back(static_cast<char>(b));
        }
        const std::string text = CodePage1251::decode(bytes);
        EXPECT_EQ(text, decodedByteByByte(bytes)) << "run " << run;
        EXPECT_EQ(CodePage1251::encode(text), bytes) << "run " << run;
    }
    EXPECT_EQ(CodePage1251::decode(""), "");
    EXPECT_EQ(CodePage1251::decode("\xcf\xf0\xe8\xec\xe5\xf0"), "Пример");
}

}  // namespace
}  // namespace vmu
