#pragma once

#include <string>

namespace vmu {

/// Who is logged on.
class IUserInfo {
public:
    virtual ~IUserInfo() = default;

    /// The logged-on user's name, or empty text when the system does not say.
    virtual std::string userName() = 0;
};

}  // namespace vmu
