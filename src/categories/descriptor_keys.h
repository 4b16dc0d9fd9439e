#pragma once

#include <string>
#include <string_view>

namespace vmu {

class frmMain;

/// The key and the value of one key = value line.
struct KeyValue {
    std::string Key;
    std::string Value;
};

/// Cuts a line into its key (before the first "=") and its value (up to a second "="), both
/// trimmed of blanks, upper-cased when asked; a line without "=" gives two empty texts.
KeyValue SplitKeyValue(std::string_view line, bool upperCase);

/// Sets, adds or clears the first line of a file that begins with the key, and stores the
/// file. An empty path stands for the selected item's descriptor; a new line then goes after
/// the "Apocrypha" line, and with an explicit path after the second line.
/// True when the file was stored; false, with nothing changed, when the empty path finds no
/// selected item or the item's descriptor is no longer there, or when the file is there but
/// cannot be read.
bool SetDescriptorKey(frmMain& w, const std::string& key, const std::string& value,
                      const std::string& path);

/// The same on a text in memory: the changed text. The insertion line is given as the rule
/// of an empty path (withApocryphaRule) or of an explicit one.
std::string SetKeyInText(const std::string& text, const std::string& key, const std::string& value,
                         bool withApocryphaRule);

}  // namespace vmu
