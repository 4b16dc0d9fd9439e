#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/large_block.h"

namespace vmu {

/// Where the entries of a contents page are kept from the listing that makes them to the
/// sections that put them in: copied one after another into large blocks, all let go with
/// the arena. The entries of thousands of modules are then a few blocks of memory rather than
/// thousands of allocations, and cost a few page faults each block.
class PieceArena {
public:
    /// A copy of the text that lives as long as the arena.
    std::string_view keep(std::string_view text);
    /// The bytes of the texts kept.
    std::size_t keptBytes() const { return m_kept; }

private:
    std::vector<LargeBlock> m_blocks;
    char* m_at = nullptr;
    std::size_t m_left = 0;
    std::size_t m_kept = 0;
};

}  // namespace vmu
