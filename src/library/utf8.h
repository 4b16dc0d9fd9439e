#pragma once

#include <string>
#include <string_view>

namespace vmu {

/// Small UTF-8 helpers; malformed input decodes as U+FFFD one byte at a time.
class Utf8 {
public:
    static std::string encodeCodePoint(char32_t cp);
    /// Decodes the code point at index i and moves i past it.
    static char32_t decodeAt(std::string_view text, std::size_t& i);
    /// Number of code points.
    static std::size_t length(std::string_view text);
    /// Byte offset of the code point with the given index, or text.size().
    static std::size_t offsetOf(std::string_view text, std::size_t codePoints);
    /// Whether the bytes are UTF-8 throughout: decoded and encoded again, they give themselves.
    static bool isValid(std::string_view bytes);
};

}  // namespace vmu
