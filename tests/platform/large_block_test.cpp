/*
 * Checks that a large block can be written at both ends and keeps its address when moved.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/large_block.h"

namespace vmu {
namespace {

TEST(LargeBlock, GivesWritableRoomOfTheSizeAskedAndMovesWithIt)
{
    LargeBlock block(3 * 1024 * 1024 + 5);
    // The block may be larger than asked, so its last byte is found from size().
    ASSERT_GE(block.size(), std::size_t{3 * 1024 * 1024 + 5});
    char* const data = block.data();
    data[0] = 'a';
    data[block.size() - 1] = 'z';
    LargeBlock moved(std::move(block));
    EXPECT_EQ(moved.data(), data);
    EXPECT_EQ(moved.data()[0], 'a');
    EXPECT_EQ(moved.data()[moved.size() - 1], 'z');
    block = std::move(moved);
    EXPECT_EQ(block.data(), data);
}

}  // namespace
}  // namespace vmu
