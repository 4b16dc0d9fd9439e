#pragma once

#include <string>
#include <vector>

namespace vmu {

/// The program's command line, the program's own name first, each argument with the bytes the
/// system gave it: on POSIX exactly argv (a file name need not be UTF-8 there), on Windows the
/// UTF-16 command line in UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace vmu
