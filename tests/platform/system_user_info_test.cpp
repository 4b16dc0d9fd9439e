/*
 * Checks that the logged-on user's name is not empty and carries no NUL character, such as a
 * terminator counted into its length.
 */
#include "platform/system_user_info.h"

#include <gtest/gtest.h>

namespace vmu {
namespace {

TEST(SystemUserInfo, NamesTheUserLoggedOn)
{
    const std::string name = SystemUserInfo().userName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), std::string::npos);
}

}  // namespace
}  // namespace vmu
