/*
 * Turns UTF-8 text into JSON literals and joins them into one-line arrays and objects. Member
 * names and values alike pass through JsonString, which asks SequenceLength about each byte
 * outside ASCII. Each add of JsonObject first calls member for the separator and the name, then
 * appends the value. The object text stays open until str() returns a copy with the closing brace.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace vmu::cli {
namespace {

/// The length of the well-formed UTF-8 sequence at i, or 0 when the byte there starts none.
std::size_t SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    // These bounds apply to the second byte only; later ones may be 0x80 to 0xBF. E0 80 80 fails
    // because 0x80 is below 0xA0, and ED A0 80 because 0xA0 is above 0x9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // No overlong forms and no surrogates.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed, and this test keeps the loop
    // below from reading past the end.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        const unsigned char min = k == 1 ? low : 0x80;
        const unsigned char max = k == 1 ? high : 0xBF;
        if (next < min || next > max) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string JsonString(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
                break;
            }
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(utf8, i);
        if (length == 0) {
            // Only one byte is given up, so valid text right after it survives: E2 followed by "A"
            // gives U+FFFD and then "A".
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(utf8.substr(i, length));
            i += length;
        }
    }
    out += '"';
    return out;
}

std::string JsonStringArray(const std::vector<std::string>& items)
{
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += JsonString(items[i]);
    }
    out += ']';
    return out;
}

void JsonObject::member(std::string_view name)
{
    // The text starts as a lone brace, so a size of 1 means no member has been added and no comma
    // is due.
    if (m_text.size() > 1) {
        m_text += ", ";
    }
    m_text += JsonString(name);
    m_text += ": ";
}

JsonObject& JsonObject::add(std::string_view name, std::string_view text)
{
    member(name);
    m_text += JsonString(text);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, const std::vector<std::string>& items)
{
    member(name);
    m_text += JsonStringArray(items);
    return *this;
}

JsonObject& JsonObject::addNull(std::string_view name)
{
    member(name);
    m_text += "null";
    return *this;
}

JsonObject& JsonObject::addBool(std::string_view name, bool value)
{
    member(name);
    m_text += value ? "true" : "false";
    return *this;
}

}  // namespace vmu::cli
