/*
 * Makes paths absolute, through the system's own call on Windows and elsewhere by joining a
 * relative path to the current folder. AbsoluteFolderPath builds on AbsolutePath and then trims
 * separators at the end, with isRoot telling it where to stop. A failure comes back as empty text.
 */
#include "platform/absolute_path.h"

#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <cerrno>
#endif

#include "platform/path_join.h"

namespace vmu {
namespace {

#ifdef _WIN32

std::wstring wideFromUtf8(const std::string& text)
{
    // The first call only measures. The size is passed explicitly, so no terminating null is
    // counted, and empty or failed input gives an empty string.
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                            length);
    }
    return wide;
}

std::string utf8FromWide(const wchar_t* text, int length)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    }
    return out;
}

// Empty text counts as a root too, which keeps AbsoluteFolderPath from calling back() on an empty
// string.
bool isRoot(const std::string& path)
{
    // "C:\" or "\"
    return path.size() <= 1 || (path.size() == 3 && path[1] == ':');
}

#else

std::string currentFolder()
{
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            return buffer.data();
        }
        // ERANGE means only that the buffer is too small, so it doubles (256, 512, 1024) and the
        // call is repeated; other errors give up.
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool isRoot(const std::string& path)
{
    return path.size() <= 1;
}

#endif

}  // namespace

std::string AbsolutePath(const std::string& path)
{
    if (path.empty()) {
        return {};
    }
#ifdef _WIN32
    // Windows resolves ".." in the path's text itself, before the file system sees it.
    const std::wstring wide = wideFromUtf8(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return {};
    }
    std::vector<wchar_t> buffer(length);
    const DWORD written = GetFullPathNameW(wide.c_str(), length, buffer.data(), nullptr);
    // The measured length includes the terminating null, the written one does not: 5 and then 4
    // for "C:\a". A result not below length means the path no longer fitted, and the buffer holds
    // no usable text.
    if (written == 0 || written >= length) {
        return {};
    }
    return utf8FromWide(buffer.data(), static_cast<int>(written));
#else
    if (path.front() == '/') {
        return path;
    }
    std::string_view rest = path;
    // Repeated slashes go with the dot, so ".//a" and "././a" both leave "a", while "../a" is
    // untouched.
    while (rest.substr(0, 2) == "./") {
        rest.remove_prefix(2);
        while (!rest.empty() && rest.front() == '/') {
            rest.remove_prefix(1);
        }
    }
    if (rest == ".") {
        rest = {};
    }
    const std::string folder = currentFolder();
    if (folder.empty()) {
        return {};
    }
    return rest.empty() ? folder : JoinPath(folder, rest);
#endif
}

std::string AbsoluteFolderPath(const std::string& path)
{
    std::string folder = AbsolutePath(path);
    // The root test comes first on each turn: "/data//" becomes "/data", and "//" stops at "/".
    while (!isRoot(folder) && (folder.back() == '/' || folder.back() == kPathSeparator)) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace vmu
