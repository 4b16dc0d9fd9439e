#pragma once

#include <string>

namespace vmu {

class IFileSystem;

/// Replaces a file with the given bytes so that it is never seen half written: the bytes go
/// to a temporary file in the same folder, which is flushed and renamed over the old file.
/// When any step fails the old file stays whole, the temporary file is removed and the result
/// is false. Every file the program writes goes through here.
bool ReplaceFileAtomically(IFileSystem& fs, const std::string& path, const std::string& bytes);

/// Copies a file over a target the same way: copy to a temporary file beside the target,
/// flush, rename over. A failure leaves the target (if any) whole and no temporary file.
bool CopyFileAtomically(IFileSystem& fs, const std::string& from, const std::string& to);

/// The name of a fresh temporary file beside the given path.
std::string TemporaryPathBeside(const std::string& path);

/// Whether a file name is one of our temporary files.
bool IsTemporaryName(const std::string& name);

}  // namespace vmu
