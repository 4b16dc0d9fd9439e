#pragma once

#include <string>

namespace vmu {

/// The built-in user guide: the hot-key table and the paragraphs, two of which name folders
/// under the root folder.
std::string HelpText(const std::string& rootPath);

}  // namespace vmu
