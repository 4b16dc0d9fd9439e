#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command.h"
#include "platform/quiet_services.h"
#include "platform/real_file_system.h"

namespace vmu::test {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// A command on a library root, built up like a command line.
struct Cli {
    cli::CommandRequest request;

    Cli(const std::string& root, std::string command, std::vector<std::string> arguments = {})
    {
        request.root = root;
        request.command = std::move(command);
        request.arguments = std::move(arguments);
    }
    Cli& json()
    {
        request.json = true;
        return *this;
    }
    Cli& to(std::string value)
    {
        request.to = std::move(value);
        return *this;
    }
    Cli& in(std::string value)
    {
        request.in = std::move(value);
        return *this;
    }
    Cli& category(std::string value)
    {
        request.category = std::move(value);
        return *this;
    }
    Cli& form(std::string value)
    {
        request.form = std::move(value);
        return *this;
    }
    Cli& output(std::string value)
    {
        request.output = std::move(value);
        return *this;
    }

    /// Runs the command on the given file system (the disk when none is given).
    CliResult run(IFileSystem* fs = nullptr) const
    {
        RealFileSystem disk;
        FixedUserInfo user;
        MemorySettingsStore settings;
        std::ostringstream out;
        std::ostringstream err;
        CliResult result;
        result.status =
            cli::RunCommand(request, out, err, {fs != nullptr ? *fs : disk, user, settings});
        result.out = out.str();
        result.err = err.str();
        return result;
    }
};

/// A JSON string of a text that holds no control character, for writing expected output.
inline std::string Q(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

inline std::string QList(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += (i > 0 ? ", " : "") + Q(items[i]);
    }
    return out + "]";
}

/// Both lists of a window as the plain output of list and search shows them.
template <typename Window>
std::string PlainListsOf(const Window& w)
{
    std::string text;
    for (int list = 0; list < 2; ++list) {
        text += w.Label1[list].caption + "\n";
        for (const std::string& entry : w.List1[list].entries()) {
            text += entry + "\n";
        }
    }
    return text;
}

}  // namespace vmu::test
