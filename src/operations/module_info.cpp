/*
 * Builds the info pane's text for one list: a summary of the selected item, preceded by the number
 * of marks if there are any. In the dictionaries contour the summary comes from the index file,
 * elsewhere from the module's descriptor, and kNoData stands in when there is nothing to describe.
 */
#include "operations/module_info.h"

#include "library/descriptor_reader.h"
#include "library/text.h"
#include "listing/library_paths.h"
#include "listing/module_summary.h"
#include "listing/summary_texts.h"
#include "operations/operation_texts.h"
#include "platform/path_join.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

std::string selectedItemInfo(frmMain& w, int pane)
{
    const SortedListBox& list = w.List1[pane == 0 ? 0 : 1];
    const std::string entry = list.selectedText();
    if (list.count() == 0 || list.selected < 0) {
        return kNoData;
    }
    if (w.Contour() == contours::Dictionaries) {
        const std::string index =
            w.files.ReadF(JoinPath(DictionaryFolder(w, static_cast<std::uint8_t>(pane)), entry));
        // Empty text, which has no first line to show, ends here.
        if (index.empty()) {
            return kNoData;
        }
        // The views point into index, so it has to outlive them; the first line is copied into its
        // own string below.
        const std::vector<std::string_view> lines = text::splitLineViews(index);
        return std::string(lines.front()) + ", " + CountPhrase(DictionaryArticleCount(index), 0);
    }
    std::string folder;
    if (w.HelpEntrySelected()) {
        if (!w.SearchResultsListed) {
            return kNoData;
        }
        // A search result's folder is looked up from the entry itself, not from the current
        // contour as below.
        folder = SearchResultFolder(w, entry);
    } else {
        folder = JoinPath(ContourFolder(w, w.Contour(), true), entry);
    }
    bool cut = false;
    const ModuleSummary summary =
        DescribeModule(ReadDescriptor(w.files, folder, pane == 0 ? 0 : 1, &cut));
    // Either a title or a book count is enough for a summary; only when both are lacking is there
    // no data.
    if (summary.Title.empty() && summary.BookCount == 0) {
        return kNoData;
    }
    std::string info =
        summary.Title + ", " + summary.Testaments + CountPhrase(summary.BookCount, 1);
    if (!summary.Language.empty()) {
        info += " (" + summary.Language + ")";
    }
    if (cut) {
        info += texts::InfoDescriptorCut;
    }
    return info;
}

}  // namespace

std::string ModuleInfo(frmMain& w, int pane)
{
    const int marked = w.List1[pane == 0 ? 0 : 1].markedCount();
    std::string info = selectedItemInfo(w, pane);
    if (marked > 0) {
        // The marks come first: they are what F6 acts on now.
        info = texts::MarkedInInfo(marked) + "\r\n" + info;
    }
    return info;
}

}  // namespace vmu
