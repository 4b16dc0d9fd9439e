#include "operations/quick_view.h"

#include <utility>
#include <vector>

#include "library/barred_names.h"
#include "library/descriptor_reader.h"
#include "listing/library_paths.h"
#include "library/utf8.h"
#include "operations/operation_texts.h"
#include "window/frm_main.h"
#include "window/layout.h"

namespace vmu {
namespace {

constexpr std::size_t kSmallPaneLimit = 32767;
constexpr std::size_t kSmallPaneCut = 32000;

void tickCategories(frmMain& w)
{
    const std::string path = DescriptorPath(w);
    // Category editing opens only on a descriptor read whole.
    std::string text = w.files.ReadDescriptorText(path);
    // Every name is looked up in one pass over the text's bars rather than searched for in
    // the whole text one by one: a module of many categories and a long list made that the
    // length of the list squared.
    std::vector<std::string> names;
    names.reserve(w.lstCheck.items.size());
    for (const CheckListBox::Item& item : w.lstCheck.items) {
        names.push_back(item.text);
    }
    BarredNames index(std::move(names));
    std::vector<bool> current = index.occurring(text, '|');
    std::vector<bool> obsolete;
    bool tickedInCurrentForm = false;
    bool repaired = false;
    for (std::size_t i = 0; i < w.lstCheck.items.size(); ++i) {
        CheckListBox::Item& item = w.lstCheck.items[i];
        item.checked = current[i];
        tickedInCurrentForm = tickedInCurrentForm || item.checked;
        if (item.checked || tickedInCurrentForm) {
            continue;
        }
        if (obsolete.empty()) {
            obsolete = index.occurring(text, ':');
        }
        if (obsolete[i]) {
            // The obsolete form: the first such tick repairs the descriptor, and the entries
            // after it are tested against the repaired text.
            item.checked = true;
            if (!repaired) {
                text = FixCategoriesKey(w.files, text, path);
                repaired = true;
                current = index.occurring(text, '|');
                obsolete.clear();
            }
        }
    }
    w.lstCheck.changed();
}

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
    text.resize(Utf8::offsetOf(text, kSmallPaneCut));
    return text + texts::QuickViewCut;
}

void QuickView(frmMain& w)
{
    if (w.lstCheck.visible) {
        tickCategories(w);
        return;
    }
    bool cut = false;
    std::string text = QuickViewText(w.files.ReadDescriptorText(DescriptorPath(w), &cut), w.LargeTextOk);
    if (cut) {
        text += texts::DescriptorCut;
    }
    w.Mode = w.Pane;
    LayoutViewMode(w);
    w.Text2.setText(std::move(text));
}

}  // namespace vmu
