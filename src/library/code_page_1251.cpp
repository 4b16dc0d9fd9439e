#include "library/code_page_1251.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "library/utf8.h"

namespace vmu {
namespace {

// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F.
constexpr std::array<char32_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

struct Tables {
    // The UTF-8 bytes of each code page byte (one to three of them) and their number.
    std::array<std::array<char, 3>, 256> utf8Of{};
    std::array<unsigned char, 256> utf8Length{};
    std::array<unsigned char, 0x60> cyrillic{};  // U+0400..U+045F to a byte, 0 when absent

    Tables()
    {
        for (int b = 0; b < 256; ++b) {
            const char32_t cp = CodePage1251::codePointOf(static_cast<unsigned char>(b));
            const std::string bytes = Utf8::encodeCodePoint(cp);
            utf8Length[b] = static_cast<unsigned char>(bytes.size());
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                utf8Of[b][i] = bytes[i];
            }
            if (cp >= 0x0400 && cp < 0x0460) {
                cyrillic[cp - 0x0400] = static_cast<unsigned char>(b);
            }
        }
    }
};

const Tables& tables()
{
    static const Tables instance;
    return instance;
}

int byteOfOther(char32_t cp)
{
    for (int i = 0; i < 64; ++i) {
        if (kUpperHalf[i] == cp) {
            return 0x80 + i;
        }
    }
    return -1;
}

}  // namespace

char32_t CodePage1251::codePointOf(unsigned char byte)
{
    if (byte < 0x80) {
        return byte;
    }
    if (byte >= 0xC0) {
        return 0x0410 + (byte - 0xC0);
    }
    return kUpperHalf[byte - 0x80];
}

std::string CodePage1251::decode(std::string_view bytes)
{
    // Every listing decodes every descriptor, so this runs in two tight passes: the exact
    // length first, then the bytes written in place. Descriptors are mostly ASCII, which both
    // passes take eight bytes at a time.
    const Tables& t = tables();
    const char* const from = bytes.data();
    const std::size_t size = bytes.size();
    const auto asciiWord = [from](std::size_t at) {
        std::uint64_t word;
        std::memcpy(&word, from + at, sizeof word);
        return (word & 0x8080808080808080ull) == 0;
    };
    std::size_t length = 0;
    for (std::size_t i = 0; i < size;) {
        if (size - i >= 8 && asciiWord(i)) {
            length += 8;
            i += 8;
            continue;
        }
        length += t.utf8Length[static_cast<unsigned char>(from[i])];
        ++i;
    }
    std::string out(length, '\0');
    char* to = out.data();
    for (std::size_t i = 0; i < size;) {
        if (size - i >= 8 && asciiWord(i)) {
            std::memcpy(to, from + i, 8);
            to += 8;
            i += 8;
            continue;
        }
        const unsigned char b = static_cast<unsigned char>(from[i++]);
        if (b < 0x80) {
            *to++ = static_cast<char>(b);
            continue;
        }
        const std::array<char, 3>& utf8 = t.utf8Of[b];
        to[0] = utf8[0];
        to[1] = utf8[1];
        if (t.utf8Length[b] == 3) {
            to[2] = utf8[2];
        }
        to += t.utf8Length[b];
    }
    return out;
}

std::string CodePage1251::encode(std::string_view utf8)
{
    // Every character takes at most as many bytes in the code page as in UTF-8, so the text
    // is written into a buffer of the input's size and cut to length: a report page of many
    // megabytes passes through here, mostly ASCII runs copied eight bytes at a time.
    const Tables& t = tables();
    std::string out(utf8.size(), '\0');
    char* to = out.data();
    const char* const begin = utf8.data();
    std::size_t i = 0;
    while (i < utf8.size()) {
        if (utf8.size() - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, begin + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                std::memcpy(to, begin + i, 8);
                to += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            *to++ = static_cast<char>(lead);
            ++i;
            continue;
        }
        const char32_t cp = Utf8::decodeAt(utf8, i);
        if (cp >= 0x0400 && cp < 0x0460 && t.cyrillic[cp - 0x0400] != 0) {
            *to++ = static_cast<char>(t.cyrillic[cp - 0x0400]);
        } else if (const int b = byteOfOther(cp); b >= 0) {
            *to++ = static_cast<char>(b);
        } else {
            *to++ = '?';
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

}  // namespace vmu
