// SplitKeyValue on any line: the first byte picks the upper-case flag, the rest is the line.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "library/code_page_1251.h"
#include "library/key_lines.h"

namespace {

bool TrimmedOfBlanks(std::string_view text)
{
    return text.empty() || (text.front() != ' ' && text.back() != ' ');
}

void Check(std::string_view line, bool upperCase)
{
    const vmu::KeyValue split = vmu::SplitKeyValue(line, upperCase);
    if (line.find('=') == std::string_view::npos) {
        FUZZ_CHECK(split.Key.empty() && split.Value.empty());
        return;
    }
    FUZZ_CHECK(TrimmedOfBlanks(split.Key));
    FUZZ_CHECK(TrimmedOfBlanks(split.Value));
    FUZZ_CHECK(split.Key.find('=') == std::string::npos);
    FUZZ_CHECK(split.Value.find('=') == std::string::npos);
    if (!upperCase) {
        // Without case conversion both are pieces of the line, the key before the first "=".
        const std::size_t equals = line.find('=');
        FUZZ_CHECK(line.substr(0, equals).find(split.Key) != std::string_view::npos);
        FUZZ_CHECK(line.substr(equals + 1).find(split.Value) != std::string_view::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool upperCase = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // Lines as they come from a descriptor (code page text made UTF-8), and raw bytes.
    Check(vmu::CodePage1251::decode(bytes), upperCase);
    Check(bytes, upperCase);
    return 0;
}
