#pragma once

#include "platform/i_user_info.h"

namespace vmu {

/// The user name as the operating system gives it.
class SystemUserInfo final : public IUserInfo {
public:
    std::string userName() override;
};

}  // namespace vmu
