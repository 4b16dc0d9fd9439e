#include "library/name_order.h"

#include <algorithm>
#include <cstdint>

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

std::string NameSortKey(std::string_view name)
{
    // Three bytes per character, most significant first: every weight is below 2^22, and
    // keys of the same width compare as the weight sequences do, a shorter one first.
    std::string key;
    key.reserve(name.size() * 3);
    for (std::size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const std::uint32_t w = c < 0x80 ? weight(c) : weight(Utf8::decodeAt(name, i));
        if (c < 0x80) {
            ++i;
        }
        key.push_back(static_cast<char>((w >> 16) & 0xFF));
        key.push_back(static_cast<char>((w >> 8) & 0xFF));
        key.push_back(static_cast<char>(w & 0xFF));
    }
    return key;
}

void SortNames(std::vector<std::string>& names)
{
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) {
        keys.push_back(NameSortKey(name));
    }
    std::vector<std::uint32_t> order(names.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int byKey = keys[a].compare(keys[b]);
        return byKey != 0 ? byKey < 0 : names[a] < names[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::uint32_t i : order) {
        sorted.push_back(std::move(names[i]));
    }
    names = std::move(sorted);
}

bool NameLess::operator()(std::string_view a, std::string_view b) const
{
    return CompareNames(a, b) < 0;
}

}  // namespace vmu
