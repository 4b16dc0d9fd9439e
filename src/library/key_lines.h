#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vmu {

/// The key and the value of one key = value line.
struct KeyValue {
    std::string Key;
    std::string Value;
};

/// Cuts a line into its key (before the first "=") and its value (up to a second "="), both
/// trimmed of blanks, upper-cased when asked; a line without "=" gives two empty texts.
KeyValue SplitKeyValue(std::string_view line, bool upperCase);

/// The key and the value SplitKeyValue cuts, as they stand, as views into the line.
struct KeyValueView {
    std::string_view key;
    std::string_view value;
};
/// SplitKeyValue without upper case and without copies: nothing for a line without "=".
std::optional<KeyValueView> SplitKeyValueView(std::string_view line);

/// Sets, adds or clears the first line of a text that begins with the key: the changed
/// text. An empty value clears the line; a new line goes after the "Apocrypha" line
/// (withApocryphaRule, the rule for a module's own descriptor), else after the second line.
std::string SetKeyInText(const std::string& text, const std::string& key, const std::string& value,
                         bool withApocryphaRule);

}  // namespace vmu
