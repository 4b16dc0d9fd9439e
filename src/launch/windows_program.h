#pragma once

#include <string>
#include <string_view>

namespace vmu {

class IFileSystem;

/// Whether the bytes at the start of a file are those of a Windows program (a PE
/// executable): "MZ" at 0 and the signature "PE\0\0" at the offset the DOS header keeps at
/// 0x3C. Bytes that end before the signature are no Windows program.
bool StartsAsWindowsProgram(std::string_view start);

/// Whether the file is a Windows program, reading no more than its first bytes.
bool IsWindowsProgram(IFileSystem& fs, const std::string& path);

}  // namespace vmu
