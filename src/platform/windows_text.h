/*
 * Converts text between UTF-8 and UTF-16 at the Windows calls; each direction measures the result
 * first, then fills a string of that size.
 */
#pragma once

#ifdef _WIN32

#include <windows.h>

#include <string>
#include <string_view>

namespace vmu {

/// UTF-8 text as the UTF-16 the system's wide calls take.
inline std::wstring Wide(std::string_view utf8)
{
    // The length is passed explicitly, so no terminator is needed or counted. Empty text measures
    // as 0 and skips the second call.
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    }
    return wide;
}

/// The system's UTF-16 text in UTF-8.
inline std::string Narrow(std::wstring_view wide)
{
    // "é" is one UTF-16 unit but measures 2 here.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                            nullptr, nullptr);
    }
    return utf8;
}

}  // namespace vmu

#endif
