/*
 * Converts between code points and UTF-8 bytes, with decodeAt as the one place where byte
 * sequences are parsed. Counting, offset lookup and validation step through the text with it, so
 * they agree on where each code point starts, malformed bytes included. It moves the index forward
 * on every path, which is what ends their loops.
 */
#include "library/utf8.h"

namespace vmu {

std::string Utf8::encodeCodePoint(char32_t cp)
{
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+0416 gives 0xC0 | 0x10 and 0x80 | 0x16, the bytes D0 96.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

// The caller must keep i below text.size(), as the first byte is read unchecked.
char32_t Utf8::decodeAt(std::string_view text, std::size_t& i)
{
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence's last byte would be at i + extra; a lone D0 at the end fails here.
    if (i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Skips the lead byte alone, so D0 41 gives U+FFFD and then 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return cp;
}

std::size_t Utf8::length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        decodeAt(text, i);
        ++count;
    }
    return count;
}

std::size_t Utf8::offsetOf(std::string_view text, std::size_t codePoints)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < codePoints && i < text.size(); ++n) {
        decodeAt(text, i);
    }
    return i;
}

bool Utf8::isValid(std::string_view bytes)
{
    std::string again;
    again.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        // The overlong C0 80 decodes to 0 and returns as the single byte 00, so the comparison
        // fails; a real U+FFFD (EF BF BD) returns unchanged.
        again += encodeCodePoint(decodeAt(bytes, i));
    }
    return again == bytes;
}

}  // namespace vmu
