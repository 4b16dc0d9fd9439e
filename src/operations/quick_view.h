#pragma once

#include <string>

namespace vmu {

class frmMain;

/// F3: the selected item's descriptor beside the list.
void QuickView(frmMain& w);

/// The text the side pane shows for a descriptor: cut when the pane cannot hold long texts.
std::string QuickViewText(std::string text, bool largeTextOk);

}  // namespace vmu
