#pragma once

namespace vmu {

/// The id of the running process.
unsigned long CurrentProcessId();

}  // namespace vmu
