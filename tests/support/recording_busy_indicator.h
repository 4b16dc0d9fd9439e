#pragma once

#include <cstddef>

#include "platform/i_busy_indicator.h"

namespace vmu::test {

/// Counts the hourglass phases and progress calls.
class RecordingBusyIndicator final : public IBusyIndicator {
public:
    int begins = 0;
    int ends = 0;
    int progressCalls = 0;
    bool busy = false;

    void begin() override
    {
        ++begins;
        busy = true;
    }
    void progress(std::size_t, std::size_t) override { ++progressCalls; }
    void end() override
    {
        ++ends;
        busy = false;
    }
};

}  // namespace vmu::test
