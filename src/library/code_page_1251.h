#pragma once

#include <string>
#include <string_view>

namespace vmu {

/// Conversion between the 8-bit code page 1251 used on disk and UTF-8 used inside.
/// Every byte has a character of its own (0x98, unassigned in the code page, is U+0098),
/// so decoding and encoding again gives back every byte unchanged.
class CodePage1251 {
public:
    /// Bytes from disk to UTF-8 text.
    static std::string decode(std::string_view bytes);
    /// UTF-8 text to bytes; a character the code page cannot hold becomes "?".
    static std::string encode(std::string_view utf8);
    /// The Unicode code point of one byte.
    static char32_t codePointOf(unsigned char byte);
};

}  // namespace vmu
