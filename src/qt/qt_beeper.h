#pragma once

#include "platform/i_beeper.h"

namespace vmu {

/// The desktop's beep.
class QtBeeper final : public IBeeper {
public:
    void beep() override;
};

}  // namespace vmu
