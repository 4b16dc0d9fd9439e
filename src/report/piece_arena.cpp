#include "report/piece_arena.h"

#include <algorithm>
#include <cstring>

namespace vmu {

std::string_view PieceArena::keep(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    if (text.size() > m_left) {
        // A text larger than a block has a block of its own; the block being filled stays
        // the one filled next.
        if (text.size() > LargeBlock::kSize / 4) {
            LargeBlock& own = m_blocks.emplace_back(text.size());
            std::memcpy(own.data(), text.data(), text.size());
            m_kept += text.size();
            return {own.data(), text.size()};
        }
        LargeBlock& next = m_blocks.emplace_back();
        m_at = next.data();
        m_left = next.size();
    }
    char* const copy = m_at;
    std::memcpy(copy, text.data(), text.size());
    m_at += text.size();
    m_left -= text.size();
    m_kept += text.size();
    return {copy, text.size()};
}

}  // namespace vmu
