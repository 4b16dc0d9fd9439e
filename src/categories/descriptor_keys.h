#pragma once

#include <string>

namespace vmu {

class frmMain;

/// Sets, adds or clears the first line of a file that begins with the key, and stores the
/// file. An empty path stands for the selected item's descriptor; a new line then goes after
/// the "Apocrypha" line, and with an explicit path after the second line.
/// True when the file was stored; false, with nothing changed, when the empty path finds no
/// selected item or the item's descriptor is no longer there, or when the file is there but
/// cannot be read.
bool SetDescriptorKey(frmMain& w, const std::string& key, const std::string& value,
                      const std::string& path);

}  // namespace vmu
