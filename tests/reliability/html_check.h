/*
 * Scans a page once from left to right and stops at the first fault, returning a message with its
 * zero-based byte offset. Three characters steer the scan: "&" starts an entity, "<" a tag, and a
 * ">" met outside a tag is a fault. Each branch moves the index past what it has read, and names
 * of opened tags wait on a stack for their closing tags.
 */
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace vmu::test {

/// Checks that a page is well formed as the contents page is written: every tag closed in
/// order (void elements aside), attribute values quoted and free of quotes and "<", and
/// text free of raw "<" and ">" with every "&" starting an entity. Empty text when it is,
/// else what is wrong and where.
inline std::string MalformedHtml(std::string_view page)
{
    // Lower case, because tag names are lowered before the lookup. These names never reach the
    // stack, so a closing tag for one cannot match.
    static const std::vector<std::string_view> kVoid = {"meta", "br", "hr", "img", "input", "link"};
    std::vector<std::string> open;
    std::size_t i = 0;
    const auto at = [&](std::size_t where) { return " at byte " + std::to_string(where); };
    while (i < page.size()) {
        const char c = page[i];
        if (c == '&') {
            std::size_t end = i + 1;
            if (end < page.size() && page[end] == '#') {
                ++end;
                const bool hex = end < page.size() && (page[end] == 'x' || page[end] == 'X');
                end += hex ? 1 : 0;
                const std::size_t digits = end;
                while (end < page.size() &&
                       (hex ? std::isxdigit(static_cast<unsigned char>(page[end])) != 0
                            : std::isdigit(static_cast<unsigned char>(page[end])) != 0)) {
                    ++end;
                }
                // For "&#x41;" digits is 3 and the loop stops at 5, on the ";". For "&#;" and
                // "&#x;" it does not move.
                if (end == digits) {
                    return "a character reference without digits" + at(i);
                }
            } else {
                const std::size_t name = end;
                while (end < page.size() &&
                       std::isalnum(static_cast<unsigned char>(page[end])) != 0) {
                    ++end;
                }
                if (end == name) {
                    return "a bare \"&\"" + at(i);
                }
            }
            if (end >= page.size() || page[end] != ';') {
                return "an entity without \";\"" + at(i);
            }
            i = end + 1;
            continue;
        }
        if (c == '>') {
            return "a bare \">\"" + at(i);
        }
        if (c != '<') {
            ++i;
            continue;
        }
        const std::size_t start = i;
        ++i;
        const bool closing = i < page.size() && page[i] == '/';
        i += closing ? 1 : 0;
        std::string name;
        while (i < page.size() && std::isalnum(static_cast<unsigned char>(page[i])) != 0) {
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(page[i])));
            ++i;
        }
        // The name ends at the first character that is no letter or digit, so "<!" and "< " end up
        // here too.
        if (name.empty()) {
            return "a bare \"<\"" + at(start);
        }
        // Attributes up to the end of the tag: values in double quotes, nothing odd between.
        while (i < page.size() && page[i] != '>') {
            // A quoted value is skipped whole, so a ">" inside it does not end the tag.
            if (page[i] == '"') {
                const std::size_t close = page.find('"', i + 1);
                if (close == std::string_view::npos) {
                    return "an attribute value without its closing quote" + at(i);
                }
                if (page.substr(i + 1, close - i - 1).find('<') != std::string_view::npos) {
                    return "a \"<\" in an attribute value" + at(i);
                }
                i = close + 1;
                continue;
            }
            if (page[i] == '<' || page[i] == '\'') {
                return "a stray character in a tag" + at(i);
            }
            ++i;
        }
        if (i >= page.size()) {
            return "a tag without \">\"" + at(start);
        }
        ++i;
        if (closing) {
            // Only the innermost open tag may close: in "<b><i></b>" the stack ends with "i", so
            // the result is "</b> closes <i> at byte 6".
            if (open.empty() || open.back() != name) {
                return "</" + name + "> closes " +
                       (open.empty() ? "nothing" : "<" + open.back() + ">") + at(start);
            }
            open.pop_back();
        } else if (std::find(kVoid.begin(), kVoid.end(), name) == kVoid.end()) {
            open.push_back(name);
        }
    }
    // Of several tags left open, the innermost is named.
    if (!open.empty()) {
        return "<" + open.back() + "> is never closed";
    }
    return {};
}

}  // namespace vmu::test
