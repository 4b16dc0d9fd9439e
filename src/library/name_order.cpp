#include "library/name_order.h"

#include "library/text.h"
#include "library/utf8.h"

namespace vmu {
namespace {

// Sort weight of a code point: its upper case, with Ё placed right after Е.
std::uint32_t weight(char32_t cp)
{
    cp = text::upperCodePoint(cp);
    if (cp == 0x0401) {
        return (0x0415u << 1) | 1u;
    }
    return static_cast<std::uint32_t>(cp) << 1;
}

// Writes a weight so that the bytes of weights keep their order and none is the start of
// another: one byte below 0xE0, two with a lead from 0xE0 to 0xEF up to 0x10E0 (Cyrillic
// letters weigh about 0x800), else 0xF0 and the four bytes of the weight. So comparing two
// strings of written weights byte by byte compares the weights one by one. Gives the end.
char* writeWeight(char* out, std::uint32_t w)
{
    constexpr std::uint32_t kOneByte = 0xE0;
    constexpr std::uint32_t kTwoBytes = kOneByte + 0x1000;
    if (w < kOneByte) {
        *out++ = static_cast<char>(w);
    } else if (w < kTwoBytes) {
        const std::uint32_t rest = w - kOneByte;
        *out++ = static_cast<char>(kOneByte + (rest >> 8));
        *out++ = static_cast<char>(rest & 0xFF);
    } else {
        *out++ = static_cast<char>(0xF0);
        for (int shift = 24; shift >= 0; shift -= 8) {
            *out++ = static_cast<char>((w >> shift) & 0xFF);
        }
    }
    return out;
}

// The weight of a code point of two UTF-8 bytes: the Cyrillic letters but Ё and ё here, as
// weight() gives them, the rest through it.
std::uint32_t twoByteWeight(char32_t cp)
{
    if (cp >= 0x0430 && cp <= 0x044F) {
        return static_cast<std::uint32_t>(cp - 0x20) << 1;
    }
    if (cp >= 0x0410 && cp <= 0x042F) {
        return static_cast<std::uint32_t>(cp) << 1;
    }
    return weight(cp);
}

// The written weight of each ASCII character.
struct AsciiWeights {
    char bytes[128][2];
    std::uint8_t length[128];
    AsciiWeights()
    {
        for (std::uint32_t c = 0; c < 128; ++c) {
            char written[5] = {};
            length[c] = static_cast<std::uint8_t>(writeWeight(written, weight(c)) - written);
            bytes[c][0] = written[0];
            bytes[c][1] = written[1];
        }
    }
};

}  // namespace

int CompareNames(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const unsigned char ca = static_cast<unsigned char>(a[i]);
        const unsigned char cb = static_cast<unsigned char>(b[j]);
        std::uint32_t wa;
        std::uint32_t wb;
        if (ca < 0x80 && cb < 0x80) {
            wa = weight(ca);
            wb = weight(cb);
            ++i;
            ++j;
        } else {
            wa = weight(Utf8::decodeAt(a, i));
            wb = weight(Utf8::decodeAt(b, j));
        }
        if (wa != wb) {
            return wa < wb ? -1 : 1;
        }
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::u32string NameSortKey(std::string_view name)
{
    std::u32string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        key.push_back(static_cast<char32_t>(weight(Utf8::decodeAt(name, i))));
    }
    return key;
}

void AppendNameSortBytes(std::string& key, std::string_view name)
{
    static const AsciiWeights ascii;
    // Written in place: no weight takes more than five bytes, nor more than five for each
    // byte of the name it stands for.
    const std::size_t start = key.size();
    key.resize(start + name.size() * 5);
    char* out = key.data() + start;
    const std::size_t size = name.size();
    for (std::size_t i = 0; i < size;) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            *out++ = ascii.bytes[c][0];
            if (ascii.length[c] == 2) {
                *out++ = ascii.bytes[c][1];
            }
            ++i;
            continue;
        }
        // A sequence of two bytes decoded as Utf8::decodeAt decodes it.
        if ((c & 0xE0) == 0xC0 && i + 1 < size) {
            const auto next = static_cast<unsigned char>(name[i + 1]);
            if ((next & 0xC0) == 0x80) {
                out = writeWeight(
                    out, twoByteWeight(static_cast<char32_t>(((c & 0x1F) << 6) | (next & 0x3F))));
                i += 2;
                continue;
            }
        }
        out = writeWeight(out, weight(Utf8::decodeAt(name, i)));
    }
    key.resize(static_cast<std::size_t>(out - key.data()));
}

bool NameLess::operator()(std::string_view a, std::string_view b) const
{
    return CompareNames(a, b) < 0;
}

}  // namespace vmu
