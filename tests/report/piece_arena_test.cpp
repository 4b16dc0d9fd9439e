#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "report/piece_arena.h"

namespace vmu {
namespace {

// Texts kept over several blocks, one larger than a block among them: every copy stays whole
// and in place while more are kept, whatever block it went to.
TEST(PieceArena, KeepsEveryTextWholeAndInPlaceAcrossBlocks)
{
    PieceArena arena;
    std::vector<std::string> texts;
    std::vector<std::string_view> kept;
    std::size_t total = 0;
    for (int i = 0; total < 3 * LargeBlock::kSize; ++i) {
        // Sizes that leave the end of a block too short for the next text, now and then.
        std::string text(static_cast<std::size_t>(1000 + (i * 7919) % 60000),
                         static_cast<char>('a' + i % 26));
        if (i == 100) {
            text.assign(LargeBlock::kSize + 123, 'L');
        }
        total += text.size();
        kept.push_back(arena.keep(text));
        texts.push_back(std::move(text));
    }
    EXPECT_EQ(arena.keptBytes(), total);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(kept[i], texts[i]) << i;
        EXPECT_NE(kept[i].data(), texts[i].data());
    }
    EXPECT_TRUE(arena.keep("").empty());
}

}  // namespace
}  // namespace vmu
