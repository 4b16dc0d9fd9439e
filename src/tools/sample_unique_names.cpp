#include "tools/sample_unique_names.h"

#include <algorithm>

#include "library/text.h"

namespace vmu::sample {
namespace {

/// True for the device names that Windows reserves in every folder ("con", "nul", "com1" …),
/// with or without an extension: no file or folder can bear them there.
bool isWindowsDeviceName(std::string_view name)
{
    std::string stem = text::lower(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") {
        return true;
    }
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool UniqueNames::take(std::string_view name)
{
    return !isWindowsDeviceName(name) && m_taken.insert(text::lower(name)).second;
}

std::string UniqueNames::unique(const std::string& base, std::string_view separator)
{
    if (take(base)) {
        return base;
    }
    int& next = m_next[text::lower(base)];
    next = std::max(next, 2);
    for (;;) {
        std::string candidate = base + std::string(separator) + std::to_string(next++);
        if (take(candidate)) {
            return candidate;
        }
    }
}

}  // namespace vmu::sample
