#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vmu {

/// Finds which of many names a text holds ended by "|" and opened by a given character: as a
/// category line writes them, "|name|", or, in the obsolete form, ":name|". The text's "|"
/// characters are walked once and what stands before each is looked up, instead of one search
/// of the whole text per name, which costs the text's length times the number of names.
class BarredNames {
public:
    /// The names looked for, by index; a name may stand more than once.
    explicit BarredNames(std::vector<std::string> names);

    /// Calls found with the index of every name that the text holds as opening + name + "|",
    /// once per index, in no particular order.
    void find(std::string_view text, char opening, const std::function<void(std::size_t)>& found);

    /// Whether the text holds each name as opening + name + "|", by index.
    std::vector<bool> occurring(std::string_view text, char opening);

private:
    struct Entry {
        std::vector<std::size_t> indices;
        /// The call of find that last reported the entry.
        std::uint64_t reported = 0;
    };

    std::vector<std::string> m_names;
    /// Names that hold no "|", by their text (views into m_names).
    std::unordered_map<std::string_view, Entry> m_byName;
    /// Names empty or holding a "|", which span more than what stands between two bars: each
    /// is looked for in the whole text.
    std::vector<std::size_t> m_whole;
    std::size_t m_longest = 0;
    std::uint64_t m_calls = 0;
};

}  // namespace vmu
