#pragma once

// What every benchmark shares: the window's services without any user, and the raw reads
// that the figures are set against (descriptors read whole as bytes, nothing decoded or
// matched).

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/path_join.h"
#include "platform/services.h"
#include "platform/i_beeper.h"
#include "platform/i_busy_indicator.h"
#include "platform/i_dialogs.h"
#include "platform/i_settings_store.h"
#include "platform/i_shell.h"
#include "platform/i_user_info.h"
#include "platform/real_file_system.h"

namespace vmu::bench {

/// A path as the program's UTF-8 text.
inline std::string Utf8Of(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

/// Dialogs that answer from a script: the input box gives `answer` (cancelled while it holds
/// none), the question box `choice`; warnings are counted, and echoed when asked.
class QuietDialogs final : public IDialogs {
public:
    std::optional<std::string> answer;
    Answer choice = Answer::Cancel;
    int warnings = 0;
    bool echoWarnings = false;

    std::optional<std::string> inputBox(const std::string&, const std::string&,
                                        const std::string&) override
    {
        return answer;
    }
    void warning(const std::string& text, const std::string&) override
    {
        ++warnings;
        if (echoWarnings) {
            std::fprintf(stderr, "%s\n", text.c_str());
        }
    }
    Answer askYesNoCancel(const std::string&, const std::string&) override { return choice; }
};

/// A shell that opens nothing and starts nothing, counting the pages it was asked to open.
class NoShell final : public IShell {
public:
    int opened = 0;
    bool openDocument(const std::string&) override
    {
        ++opened;
        return true;
    }
    bool startProgram(const std::string&, const std::vector<std::string>&, const std::string&,
                      WindowStyle) override
    {
        return true;
    }
};

/// Settings that hold nothing: every read gives its fallback.
class NoSettings final : public ISettingsStore {
public:
    std::string read(const std::string&, const std::string&, const std::string&,
                     const std::string& fallback) override
    {
        return fallback;
    }
    bool write(const std::string&, const std::string&, const std::string&,
               const std::string&) override
    {
        return true;
    }
};

class Reader final : public IUserInfo {
public:
    std::string userName() override { return "reader"; }
};

class CountingBeeper final : public IBeeper {
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

class NoBusy final : public IBusyIndicator {
public:
    void begin() override {}
    void progress(std::size_t, std::size_t) override {}
    void end() override {}
};

/// Everything a window needs from the outside, on the given file system.
template <typename FileSystem = RealFileSystem>
struct QuietServices {
    FileSystem fs;
    QuietDialogs dialogs;
    NoShell shell;
    NoSettings settings;
    Reader user;
    CountingBeeper beeper;
    NoBusy busy;

    Services services() { return Services{fs, dialogs, shell, settings, user, beeper, busy}; }
};

// ---- The floors ----

struct RawRead {
    std::size_t files = 0;
    std::size_t bytes = 0;

    RawRead& operator+=(const RawRead& more)
    {
        files += more.files;
        bytes += more.bytes;
        return *this;
    }
};

/// Every subfolder of a contour folder, its "velmora.ini" read whole, or "velmora" when
/// that is missing or empty: what a listing must read at the least.
template <typename FileSystem>
RawRead RawReadDescriptors(FileSystem& fs, const std::string& folder)
{
    RawRead read;
    for (const std::string& name : fs.listSubfolders(folder)) {
        const std::string module = JoinPath(folder, name);
        std::optional<std::string> text = fs.readFile(JoinPath(module, "velmora.ini"));
        if (!text || text->empty()) {
            text = fs.readFile(JoinPath(module, "velmora"));
        }
        if (text) {
            ++read.files;
            read.bytes += text->size();
        }
    }
    return read;
}

/// The descriptors of every book module: the root's and the commentaries'.
template <typename FileSystem>
RawRead RawReadBookDescriptors(FileSystem& fs, const std::string& root)
{
    RawRead read = RawReadDescriptors(fs, root);
    read += RawReadDescriptors(fs, JoinPath(root, "Commentaries"));
    return read;
}

/// The ".idx" files of a dictionary folder, listed, and read whole when `contents` is set.
template <typename FileSystem>
RawRead RawReadDictionaries(FileSystem& fs, const std::string& folder, bool contents)
{
    RawRead read;
    for (const std::string& name : fs.listFiles(folder, ".idx")) {
        ++read.files;
        if (contents) {
            if (const std::optional<std::string> text = fs.readFile(JoinPath(folder, name))) {
                read.bytes += text->size();
            }
        } else {
            read.bytes += name.size();
        }
    }
    return read;
}

/// The given files read whole, in their order; `files` counts those that could be read.
template <typename FileSystem>
RawRead RawReadFiles(FileSystem& fs, const std::vector<std::string>& paths)
{
    RawRead read;
    for (const std::string& path : paths) {
        if (const std::optional<std::string> text = fs.readFile(path)) {
            ++read.files;
            read.bytes += text->size();
        }
    }
    return read;
}

}  // namespace vmu::bench
