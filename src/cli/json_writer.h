#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vmu::cli {

/// The JSON string literal of a UTF-8 text: quotes, backslashes and control characters
/// escaped; a byte that is not part of well-formed UTF-8 becomes U+FFFD, so that the output
/// is always valid UTF-8.
std::string JsonString(std::string_view utf8);

/// A JSON array of strings on one line.
std::string JsonStringArray(const std::vector<std::string>& items);

/// Builds one JSON object on one line, members in the order they are added.
class JsonObject {
public:
    JsonObject& add(std::string_view name, std::string_view text);
    JsonObject& add(std::string_view name, const std::vector<std::string>& items);
    JsonObject& addNull(std::string_view name);
    JsonObject& addBool(std::string_view name, bool value);
    std::string str() const { return m_text + "}"; }

private:
    void member(std::string_view name);

    std::string m_text = "{";
};

}  // namespace vmu::cli
