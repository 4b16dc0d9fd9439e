#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/usable_processors.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace vmu {
namespace {

TEST(UsableProcessors, AreThoseTheProcessMayRunOn)
{
    const unsigned all = UsableProcessors();
    EXPECT_GE(all, 1u);
#if defined(__linux__)
    // Held to one processor, as `taskset -c N` holds it, the process may use one.
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int first = 0;
    while (!CPU_ISSET(first, &before)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableProcessors(), 1u);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(UsableProcessors(), all);
#else
    EXPECT_EQ(all, std::max(1u, std::thread::hardware_concurrency()));
#endif
}

}  // namespace
}  // namespace vmu
