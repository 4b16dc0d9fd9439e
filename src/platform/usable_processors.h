#pragma once

namespace vmu {

/// How many processors this process may run on: on Linux those of its affinity mask (what
/// `taskset` or a container allows), elsewhere the machine's; at least 1. Threads beyond
/// this number only wait for each other.
unsigned UsableProcessors();

}  // namespace vmu
