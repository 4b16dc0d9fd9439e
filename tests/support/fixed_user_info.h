#pragma once

#include <string>

#include "platform/i_user_info.h"

namespace vmu::test {

/// A user name given by the test.
class FixedUserInfo final : public IUserInfo {
public:
    std::string name = "reader";
    std::string userName() override { return name; }
};

}  // namespace vmu::test
