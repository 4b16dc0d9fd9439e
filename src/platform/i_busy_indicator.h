#pragma once

#include <cstddef>

namespace vmu {

/// The hourglass pointer and, for long work, a progress indication that keeps the window painted.
class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;

    virtual void begin() = 0;
    /// Called now and then during long work; done of total steps.
    virtual void progress(std::size_t done, std::size_t total) = 0;
    virtual void end() = 0;
};

}  // namespace vmu
