#include "categories/category_ticks.h"

#include <string>
#include <utility>
#include <vector>

#include "library/barred_names.h"
#include "library/descriptor_reader.h"
#include "listing/library_paths.h"
#include "window/frm_main.h"

namespace vmu {

void TickCategories(frmMain& w)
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

}  // namespace vmu
