#pragma once

namespace vmu {

/// The system beep, the program's signal for a refused command.
class IBeeper {
public:
    virtual ~IBeeper() = default;
    virtual void beep() = 0;
};

}  // namespace vmu
