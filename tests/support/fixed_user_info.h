#pragma once

// The tests' user is the quiet one of platform/quiet_services.h; this header stays for the
// test headers that include it by its old name.

#include "platform/quiet_services.h"

namespace vmu::test {

using vmu::FixedUserInfo;

}  // namespace vmu::test
