/*
 * Finds the running program's folder by asking the system for the program file's path and cutting
 * it at the last separator. Outside Windows, StartedProgramFolder first takes a folder handed over
 * in the environment and only then falls back to ProgramFolder. Failures come back as empty text.
 */
#include "platform/program_folder.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include <vector>
#else
#include <filesystem>
#include <system_error>
#endif

namespace vmu {

std::string FolderOfProgramFile(const std::string& file)
{
#ifdef _WIN32
    const std::size_t at = file.find_last_of("\\/");
    if (at == std::string::npos) {
        return {};
    }
    // "C:" alone would mean the drive's current folder, not its root.
    const bool driveRoot = at == 2 && file[1] == ':';
    return file.substr(0, driveRoot ? at + 1 : at);
#else
    const std::size_t at = file.find_last_of('/');
    if (at == std::string::npos) {
        return {};
    }
    // "/vmu" has at = 0 and keeps one character, the root; "/usr/bin/vmu" has at = 8 and gives
    // "/usr/bin".
    return file.substr(0, at == 0 ? 1 : at);
#endif
}

#ifdef _WIN32

namespace {

std::string utf8FromWide(const wchar_t* text, int length)
{
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

}  // namespace

std::string ProgramFolder()
{
    // The path may be longer than MAX_PATH; a full buffer means it was cut, so grow and retry.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            return FolderOfProgramFile(utf8FromWide(buffer.data(), static_cast<int>(length)));
        }
        // Ends the growth: doubling from 260 gives 33280 at the seventh step, and a path that
        // fills even that counts as unknown.
        if (buffer.size() >= 32768) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

#else

std::string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || file.empty()) {
        return {};
    }
    return FolderOfProgramFile(file.string());
}

#endif

std::string StartedProgramFolder()
{
#ifndef _WIN32
    if (const char* handed = std::getenv(kProgramFolderVariable); handed != nullptr) {
        std::string folder = handed;
        // Done after the copy, since unsetenv may invalidate the pointer from getenv. An empty
        // variable is removed too, and a second call no longer finds the folder handed over.
        unsetenv(kProgramFolderVariable);
        if (!folder.empty()) {
            return folder;
        }
    }
#endif
    return ProgramFolder();
}

}  // namespace vmu
