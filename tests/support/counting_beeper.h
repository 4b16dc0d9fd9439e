/*
 * Counts beeps instead of sounding them, for tests to check.
 */
#pragma once

#include "platform/i_beeper.h"

namespace vmu::test {

class CountingBeeper final : public IBeeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

}  // namespace vmu::test
