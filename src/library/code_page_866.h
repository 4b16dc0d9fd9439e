#pragma once

#include <string>
#include <string_view>

namespace vmu {

/// Decoding of code page 866, the DOS Cyrillic code page that Russian archivers write file
/// names in when they do not mark them as UTF-8. Decoding only: nothing is written in it.
class CodePage866 {
public:
    /// Bytes to UTF-8 text.
    static std::string decode(std::string_view bytes);
    /// The Unicode code point of one byte.
    static char32_t codePointOf(unsigned char byte);
};

}  // namespace vmu
