/*
 * Cuts key = value lines and sets keys inside a whole text. SplitKeyValue copies the views
 * SplitKeyValueView cuts into strings; SetKeyInText works apart from both, splitting the text into
 * lines, changing at most one and joining them again.
 */
#include "library/key_lines.h"

#include <vector>

#include "library/text.h"

namespace vmu {

std::optional<KeyValueView> SplitKeyValueView(std::string_view line)
{
    const std::size_t first = line.find('=');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // A second "=" ends the value: "A = b = c" gives "A" and "b".
    const std::size_t second = line.find('=', first + 1);
    const std::string_view value = second == std::string_view::npos
                                       ? line.substr(first + 1)
                                       : line.substr(first + 1, second - first - 1);
    return KeyValueView{text::trimBlanks(line.substr(0, first)), text::trimBlanks(value)};
}

KeyValue SplitKeyValue(std::string_view line, bool upperCase)
{
    if (line.find('=') == std::string_view::npos) {
        return {};
    }
    // Declared out here because line, and the views cut from it, point into it until the return.
    std::string upper;
    if (upperCase) {
        upper = text::upper(line);
        line = upper;
    }
    // Cut again in the converted line, which need not keep every byte in its place.
    const std::optional<KeyValueView> cut = SplitKeyValueView(line);
    if (!cut) {
        return {};
    }
    return {std::string(cut->key), std::string(cut->value)};
}

std::string SetKeyInText(const std::string& text, const std::string& key, const std::string& value,
                         bool withApocryphaRule)
{
    std::vector<std::string> lines = text::splitLines(text);
    // Index of the line the new key is appended to; under the rule, 0 also means no "Apocrypha"
    // line met yet, so without one the key follows the first line.
    std::size_t insertion = withApocryphaRule ? 0 : 1;
    bool found = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (withApocryphaRule && insertion == 0 && text::startsWith(lines[i], "Apocrypha")) {
            insertion = i;
        }
        if (text::startsWith(lines[i], key)) {
            // A cleared line stays as an empty one.
            lines[i] = value.empty() ? std::string{} : key + " = " + value;
            found = true;
            break;
        }
    }
    if (!found && !value.empty()) {
        // The breaks sit inside one element, leaving a blank line before the key.
        const std::string addition = "\r\n\r\n" + key + " = " + value;
        if (insertion < lines.size()) {
            lines[insertion] += addition;
        } else if (lines.empty()) {
            // No line at all: the key line becomes the file.
            lines.push_back(key + " = " + value);
        } else {
            // Fewer lines than the insertion line: the key goes at the end.
            lines.back() += addition;
        }
    }
    return text::joinLines(lines);
}

}  // namespace vmu
