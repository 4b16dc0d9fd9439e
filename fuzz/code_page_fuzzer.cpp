// The code page conversion: bytes read and written again are the same bytes, and any text,
// well-formed UTF-8 or not, converts to code page bytes without harm.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "library/code_page_1251.h"
#include "library/utf8.h"
#include "utf8_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string decoded = vmu::CodePage1251::decode(bytes);
    FUZZ_CHECK(vmu::fuzz::IsWellFormedUtf8(decoded));
    FUZZ_CHECK(vmu::Utf8::length(decoded) == bytes.size());
    FUZZ_CHECK(vmu::CodePage1251::encode(decoded) == bytes);

    // The same bytes taken as text: one byte per character, and a second round changes nothing.
    const std::string encoded = vmu::CodePage1251::encode(bytes);
    FUZZ_CHECK(encoded.size() == vmu::Utf8::length(bytes));
    FUZZ_CHECK(vmu::CodePage1251::encode(vmu::CodePage1251::decode(encoded)) == encoded);
    return 0;
}
