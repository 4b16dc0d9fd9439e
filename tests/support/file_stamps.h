#pragma once

namespace vmu::test {

/// Whether the real file system gives the stamps that let the window keep what it read of a
/// descriptor. Windows gives none (a listing there always reads), so the tests of what is
/// kept have nothing to test on it.
inline constexpr bool kRealFileStamps =
#ifdef _WIN32
    false;
#else
    true;
#endif

inline constexpr const char* kNoFileStamps = "the real file system gives no stamps here";

}  // namespace vmu::test
