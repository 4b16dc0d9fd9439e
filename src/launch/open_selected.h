#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vmu {

class frmMain;

/// F7: opens a dictionary's page, a module's folder, or the root folder from help mode, with
/// the desktop's default handler. With nothing selected it opens the folder the active list
/// shows. A path the shell could not open is named in a warning with the reason.
void OpenSelected(frmMain& w);

/// The path F7 opens for the current window state; empty text for none.
std::string PathToOpen(const frmMain& w);

/// The text without its last n characters; empty text when it has n characters or fewer.
std::string CutRight(std::string_view text, std::size_t n);

}  // namespace vmu
