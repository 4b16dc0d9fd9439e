#include "platform/ini_settings_store.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace vmu {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() &&
           (IsBlank(text.front()) || text.front() == '\n' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// One logical line: it ends at a line break or a ';' outside quotes; a backslash carries it
/// over a line break, and a break inside quotes belongs to the value.
struct IniLine {
    std::string_view text;
    std::size_t equals = std::string_view::npos;
};

bool NextLine(std::string_view data, std::size_t& at, IniLine& line)
{
    auto isSpace = [](char c) { return IsBlank(c) || c == '\n' || c == '\r'; };
    for (;;) {
        while (at < data.size() && isSpace(data[at])) {
            ++at;
        }
        if (at >= data.size()) {
            return false;
        }
        if (data[at] != ';') {
            break;
        }
        // A comment line.
        while (at < data.size() && data[at] != '\n' && data[at] != '\r') {
            ++at;
        }
    }
    const std::size_t start = at;
    bool inQuotes = false;
    line.equals = std::string_view::npos;
    while (at < data.size()) {
        const char c = data[at];
        if (c == '=' && !inQuotes && line.equals == std::string_view::npos) {
            line.equals = at - start;
        } else if ((c == '\n' || c == '\r' || c == ';') && !inQuotes) {
            break;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '\\' && at + 1 < data.size()) {
            ++at;
            const char next = data[at];
            if (at + 1 < data.size() && ((next == '\n' && data[at + 1] == '\r') ||
                                         (next == '\r' && data[at + 1] == '\n'))) {
                ++at;
            }
        }
        ++at;
    }
    line.text = data.substr(start, at - start);
    // What follows a ';' in the middle of a line is a comment.
    while (at < data.size() && data[at] != '\n' && data[at] != '\r') {
        ++at;
    }
    return true;
}

/// The value after '=' as QSettings reads it back: blanks around it dropped unless quoted,
/// the escapes of C (with \x of any number of hex digits and octal ones) and a backslash
/// before a line break that carries the value on. A ',' outside quotes makes a list, which is
/// no string.
std::optional<std::string> UnescapedValue(std::string_view text)
{
    std::string out;
    std::size_t i = 0;
    bool inQuotes = false;
    bool quoted = false;
    std::size_t keep = 0;  // trailing blanks before this length are part of the value
    auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
    };
    skipBlanks();
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
            if (i >= text.size()) {
                break;
            }
            const char e = text[i++];
            switch (e) {
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'v': out += '\v'; break;
            case '"':
            case '?':
            case '\'':
            case '\\': out += e; break;
            case 'x': {
                std::uint32_t code = 0;
                while (i < text.size() && HexValue(text[i]) >= 0) {
                    code = ((code << 4) | static_cast<std::uint32_t>(HexValue(text[i]))) & 0xFFFF;
                    ++i;
                }
                AppendUtf8(out, code);
                break;
            }
            case '\n':
            case '\r':
                if (i < text.size() && (text[i] == '\n' || text[i] == '\r') && text[i] != e) {
                    ++i;
                }
                break;
            default:
                if (e >= '0' && e <= '7') {
                    std::uint32_t code = static_cast<std::uint32_t>(e - '0');
                    while (i < text.size() && text[i] >= '0' && text[i] <= '7') {
                        code = ((code << 3) | static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFF;
                        ++i;
                    }
                    AppendUtf8(out, code);
                }
                // Any other escaped character is dropped, as QSettings drops it.
                break;
            }
            keep = out.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                keep = out.size();
                skipBlanks();
            }
        } else if (c == ',' && !inQuotes) {
            return std::nullopt;
        } else {
            out += c;
            ++i;
            if (inQuotes) {
                keep = out.size();
            }
        }
    }
    if (!quoted) {
        while (out.size() > keep && IsBlank(out.back())) {
            out.pop_back();
        }
    }
    // QSettings marks values of other types with a leading '@' and doubles a leading '@' of a
    // string.
    if (!out.empty() && out.front() == '@') {
        constexpr std::string_view kString = "@String(";
        if (out.size() > 1 && out[1] == '@') {
            return out.substr(1);
        }
        if (out.rfind(kString, 0) == 0 && out.back() == ')') {
            return out.substr(kString.size(), out.size() - kString.size() - 1);
        }
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> ReadIniString(std::string_view file, std::string_view group,
                                         std::string_view key)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (file.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        file.remove_prefix(kByteOrderMark.size());
    }
    std::optional<std::string> found;
    std::string_view current = "General";
    std::size_t at = 0;
    IniLine line;
    while (NextLine(file, at, line)) {
        if (line.text.front() == '[') {
            const std::size_t end = line.text.find(']');
            current = line.text.substr(
                1, end == std::string_view::npos ? std::string_view::npos : end - 1);
            continue;
        }
        if (line.equals == std::string_view::npos || current != group ||
            Trimmed(line.text.substr(0, line.equals)) != key) {
            continue;
        }
        // The last of the same key counts.
        found = UnescapedValue(line.text.substr(line.equals + 1));
    }
    return found;
}

std::string UserIniFile(const std::string& organisation, const std::string& application)
{
    std::string folder;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && *config == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/.config";
    }
    return folder + '/' + organisation + '/' + application + ".conf";
}

std::string IniSettingsStore::read(const std::string& application, const std::string& section,
                                   const std::string& key, const std::string& defaultValue)
{
    // QSettings reads "/" and "\" in a name as group separators; the window's store puts
    // '_' there, and so does this one.
    auto name = [](std::string text) {
        for (char& c : text) {
            if (c == '/' || c == '\\') {
                c = '_';
            }
        }
        return text;
    };
    std::ifstream in(UserIniFile(m_organisation, name(application)), std::ios::binary);
    if (!in) {
        return defaultValue;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadIniString(bytes, name(section), name(key)).value_or(defaultValue);
}

bool IniSettingsStore::write(const std::string&, const std::string&, const std::string&,
                             const std::string&)
{
    return false;
}

}  // namespace vmu
