/*
 * Shows the selected item's descriptor in the side pane, first shortening it if the pane cannot
 * take long texts.
 */
#include "operations/quick_view.h"

#include <utility>

#include "library/descriptor_reader.h"
#include "library/utf8.h"
#include "listing/library_paths.h"
#include "operations/operation_texts.h"
#include "window/frm_main.h"
#include "window/layout.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

// Both count characters; the cut lies 767 below the limit, which leaves room for the notice added
// after it.
constexpr std::size_t kSmallPaneLimit = 32767;
constexpr std::size_t kSmallPaneCut = 32000;

}  // namespace

std::string QuickViewText(std::string text, bool largeTextOk)
{
    if (largeTextOk || text.size() <= kSmallPaneLimit) {
        return text;
    }
    // Characters, not bytes, count; the quick test above holds because a character is at
    // least one byte.
    if (Utf8::length(text) <= kSmallPaneLimit) {
        return text;
    }
    // The character count is turned into a byte offset, so no character is split: for 40000
    // two-byte letters the cut falls at byte 64000.
    text.resize(Utf8::offsetOf(text, kSmallPaneCut));
    return text + texts::QuickViewCut;
}

void QuickView(frmMain& w)
{
    bool cut = false;
    std::string text =
        QuickViewText(w.files.ReadDescriptorText(DescriptorPath(w), &cut), w.LargeTextOk);
    // Added after the shortening, which would otherwise cut this notice off.
    if (cut) {
        text += texts::DescriptorCut;
    }
    w.Mode = SideViewOf(w.Pane);
    LayoutViewMode(w);
    w.Text2.setText(std::move(text));
}

}  // namespace vmu
