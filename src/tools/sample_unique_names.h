#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace vmu::sample {

/// Names that must differ from each other with letter case ignored. A taken name gets a
/// number appended, counting from 2 for each name. Windows device names count as taken, so
/// that every tree can be copied to Windows.
class UniqueNames {
public:
    /// Takes the name; false when it is taken already or is a Windows device name.
    bool take(std::string_view name);

    /// The base itself when it is free, or else the base, the separator and the first number
    /// that makes a free name; the name returned is taken.
    std::string unique(const std::string& base, std::string_view separator);

private:
    std::unordered_set<std::string> m_taken;
    std::unordered_map<std::string, int> m_next;
};

}  // namespace vmu::sample
