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

bool NameLess::operator()(std::string_view a, std::string_view b) const
{
    return CompareNames(a, b) < 0;
}

}  // namespace vmu
