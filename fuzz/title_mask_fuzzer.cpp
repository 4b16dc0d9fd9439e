// The title mask matcher on any mask and title: the input is the mask, a zero byte, the title.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "search/title_mask.h"
#include "utf8_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    const std::string_view mask = input.substr(0, cut);
    const std::string_view title =
        cut == std::string_view::npos ? std::string_view{} : input.substr(cut + 1);
    const bool matches = vmu::TitleMask(mask).matches(title);
    vmu::TitleMask::isMask(mask);

    // A star matches any run, so one more at either end keeps every match.
    if (matches) {
        FUZZ_CHECK(vmu::TitleMask(std::string(mask) + "*").matches(title));
        FUZZ_CHECK(vmu::TitleMask("*" + std::string(mask)).matches(title));
    }
    FUZZ_CHECK(vmu::TitleMask("*").matches(title));
    if (vmu::fuzz::IsWellFormedUtf8(mask) && vmu::fuzz::IsWellFormedUtf8(title) &&
        mask.find_first_of("?*#[") == std::string_view::npos) {
        // Without a wildcard a mask is a literal title.
        FUZZ_CHECK(matches == (mask == title));
    }
    return 0;
}
