#include "search/title_search.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "library/code_page_1251.h"
#include "library/descriptor_facts.h"
#include "library/descriptor_reader.h"
#include "library/text.h"
#include "library/utf8.h"
#include "listing/contour_listing.h"
#include "listing/library_paths.h"
#include "listing/module_descriptor.h"
#include "platform/i_dialogs.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "search/query_correction.h"
#include "search/search_texts.h"
#include "search/title_matcher.h"
#include "window/captions.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/help.h"

namespace vmu {
namespace {

/// A query split into the panes it searches and its search text.
struct QueryParts {
    bool pane[2] = {true, true};
    std::string_view searchText;
};

QueryParts splitQuery(std::string_view query)
{
    QueryParts parts;
    parts.searchText = query;
    if (!query.empty() && (query.back() == '+' || query.back() == '-')) {
        parts.pane[query.back() == '+' ? 1 : 0] = false;
        parts.searchText.remove_suffix(1);
    }
    return parts;
}

// A folder name that may hold a backslash (not on Windows) could read as a commentary's
// result entry and so name another module; such a folder is never a result.
bool readsAsCommentaryEntry(std::string_view prefix, std::string_view name)
{
    return prefix.empty() && text::startsWith(name, kCommentariesResultPrefix);
}

/// Every module searched, its result entry, pane and title as the descriptor stores it, in
/// one string for all: for another try at a search text that found nothing, which alone
/// needs the titles decoded.
class SearchedTitles {
public:
    void add(std::string_view prefix, std::string_view name, int pane, std::string_view title)
    {
        const std::size_t start = m_text.size();
        m_text.append(prefix).append(name);
        const std::size_t titleStart = m_text.size();
        m_text.append(title);
        m_titles.push_back({start, titleStart, m_text.size(), pane});
    }

    std::vector<SearchedTitle> decoded() const
    {
        std::vector<SearchedTitle> titles;
        titles.reserve(m_titles.size());
        const std::string_view text = m_text;
        for (const Place& t : m_titles) {
            titles.push_back({std::string(text.substr(t.entry, t.title - t.entry)), t.pane,
                              CodePage1251::decode(text.substr(t.title, t.end - t.title))});
        }
        return titles;
    }

private:
    struct Place {
        std::size_t entry;
        std::size_t title;
        std::size_t end;
        int pane;
    };
    std::string m_text;
    std::vector<Place> m_titles;
};

/// Matches a module's title; every title read is kept, for another try at a search text
/// that found nothing.
void matchModule(const TitleMatcher& matcher, const std::optional<std::string_view>& title,
                 std::string_view prefix, const std::string& name, int pane, TitleMatches& found,
                 SearchedTitles& searched)
{
    if (readsAsCommentaryEntry(prefix, name)) {
        return;
    }
    // The title is in the code page's bytes, found by its ASCII key and its "=" signs, which
    // read the same there, and matched in them.
    if (!title) {
        return;
    }
    if (matcher.matchesStored(*title)) {
        std::string entry(prefix);
        entry += name;
        (pane == 0 ? found.installed : found.reserve).push_back(std::move(entry));
    }
    searched.add(prefix, name, pane, *title);
}

/// The module folders of one contour folder, by pane, as a listing finds them.
struct FolderListing {
    std::vector<std::string> names[2];
};

// Lists the module folders below a folder that belong to one of the contours, by the
// descriptor the contour listing goes by, and matches each listed module's title on the way,
// so that every descriptor is read once.
FolderListing listAndFind(frmMain& w, const std::string& folder,
                          std::initializer_list<int> contourList, const QueryParts& parts,
                          std::string_view prefix, TitleMatches& found, SearchedTitles& searched)
{
    const TitleMatcher matcher(parts.searchText);
    const auto belongs = [&](const DescriptorFacts& facts) {
        for (const int contour : contourList) {
            if (FactsMatchContour(w, contour, facts)) {
                return true;
            }
        }
        return false;
    };
    FolderListing listing;
    // The book contours' tests look for ASCII lines only, so the descriptors can stay in the
    // code page's bytes; what a listing learnt of them is taken while they are unchanged.
    // The stamps of the folders are taken on several threads, as a listing takes them, and
    // by the names of the folder's last listing while it is read.
    CachedDescriptorReader reader(w.files, &w.Descriptors);
    std::vector<std::string> names = reader.listModuleFolders(folder);
    reader.factsOfAll(folder, names,
                      [&](std::size_t i, const std::optional<ModuleFacts>& descriptor) {
                          if (!descriptor || !belongs(descriptor->facts)) {
                              return;
                          }
                          const int pane = descriptor->pane;
                          if (parts.pane[pane]) {
                              matchModule(matcher, descriptor->facts.title, prefix, names[i], pane,
                                          found, searched);
                          }
                          listing.names[pane].push_back(std::move(names[i]));
                      });
    return listing;
}

/// Every book contour at once. The Bibles and the other books lie side by side in the root
/// folder, so one pass over it lists both, and each descriptor is read once, for its contour
/// and its title together; a module whose descriptor claims both kinds of book is one
/// result. Afterwards the lists hold the commentaries, as after listing them last.
TitleMatches findInBookContours(frmMain& w, std::string_view query, SearchedTitles& searched)
{
    const int commentaries = contours::Commentaries(w.Combo1);
    const QueryParts parts = splitQuery(query);
    TitleMatches found;
    listAndFind(w, ContourFolder(w, contours::Bibles, true),
                {contours::Bibles, contours::OtherBooks}, parts, "", found, searched);
    FolderListing notes = listAndFind(w, ContourFolder(w, commentaries, true), {commentaries},
                                      parts, kCommentariesResultPrefix, found, searched);

    w.List1[0].assign(std::move(notes.names[0]));
    w.List1[1].assign(std::move(notes.names[1]));
    w.SearchResultsListed = false;
    ShowCounts(w);
    return found;
}

/// The modules of the contour now listed whose titles match.
TitleMatches findInListedContour(frmMain& w, std::string_view query, int contour,
                                 SearchedTitles& searched)
{
    const QueryParts parts = splitQuery(query);
    const TitleMatcher matcher(parts.searchText);
    const std::string folder = ContourFolder(w, contour, true);
    const std::string_view prefix =
        contour == contours::Commentaries(w.Combo1) ? kCommentariesResultPrefix : "";

    TitleMatches found;
    for (int pane = 0; pane < 2; ++pane) {
        if (!parts.pane[pane]) {
            continue;
        }
        for (const std::string& entry : w.List1[pane].entries()) {
            // The listing's entry is read by its pane's descriptor; what the listing learnt of
            // it stands while that descriptor is unchanged and still stands for the folder.
            const std::string module = JoinPath(folder, entry);
            const std::optional<KnownDescriptor> known =
                w.Descriptors.find(w.services.fs, module, w.files.descriptorLimit());
            if (known && known->pane == pane) {
                matchModule(matcher, known->facts.title, prefix, entry, pane, found, searched);
                continue;
            }
            const std::string bytes = ReadDescriptorBytes(w.files, module, pane);
            matchModule(matcher, DescriptorTitle(bytes), prefix, entry, pane, found, searched);
        }
    }
    return found;
}

/// A query that found nothing, corrected: the corrected search text with the typed suffix.
std::optional<std::string> correctedQuery(std::string_view query, const SearchedTitles& searched,
                                          TitleMatches& found)
{
    const QueryParts parts = splitQuery(query);
    std::optional<Correction> correction = CorrectSearchText(parts.searchText, searched.decoded());
    if (!correction) {
        return std::nullopt;
    }
    found = std::move(correction->found);
    return correction->searchText + std::string(query.substr(parts.searchText.size()));
}

}  // namespace

std::optional<std::string> SearchTitleOf(std::string_view descriptor)
{
    const std::optional<std::string_view> title = DescriptorTitle(descriptor);
    if (!title) {
        return std::nullopt;
    }
    return std::string(*title);
}

TitleMatches FindInContour(frmMain& w, const std::string& query, int contour)
{
    SearchedTitles searched;
    return findInListedContour(w, query, contour, searched);
}

void SearchTitles(frmMain& w)
{
    const int c = w.Combo1.count();
    const int i = w.Contour();
    const bool helpChosen = i == c - 1;

    std::string prompt = search_texts::kPrompt;
    if (!helpChosen) {
        prompt += search_texts::kAllContoursHint;
    }
    const std::optional<std::string> answer =
        w.services.dialogs.inputBox(prompt, search_texts::kTitle, "");
    if (!answer || Utf8::length(*answer) < 2) {
        return;
    }
    std::string query = *answer;

    // Every title read is kept: when the query finds nothing, its corrections are tried on
    // them without reading a descriptor again.
    SearchedTitles searched;
    TitleMatches found;
    std::string note;
    const auto correct = [&] {
        if (!found.empty()) {
            return;
        }
        if (std::optional<std::string> corrected = correctedQuery(query, searched, found)) {
            note = search_texts::CorrectedNote(query, *corrected);
            query = std::move(*corrected);
        }
    };
    if (text::endsWith(query, "%") || helpChosen) {
        if (text::endsWith(query, "%")) {
            query.pop_back();
        }
        if (!helpChosen) {
            ShowHelp(w);
        }
        found = findInBookContours(w, query, searched);
        correct();
    } else {
        if (i < 1) {
            return;
        }
        const int k = i;
        ShowHelp(w);
        found = findInListedContour(w, query, k, searched);
        correct();
        if (!found.empty()) {
            query += "@" + w.Combo1.entries[static_cast<std::size_t>(k)];
        } else {
            w.selectContour(k);
        }
    }
    // The note of a former correction goes with the results it was about.
    if (!w.SearchCorrectionNote.empty() && w.Text1.text() == w.SearchCorrectionNote) {
        w.Text1.setText("");
    }
    w.SearchCorrectionNote = note;
    if (found.empty()) {
        w.services.dialogs.warning(search_texts::kNothingFound, search_texts::kTitle);
        return;
    }

    // Every entry found is listed, a one-character folder name as much as any other.
    w.List1[0].assign(std::move(found.installed));
    w.List1[1].assign(std::move(found.reserve));
    w.SearchResultsListed = true;
    ShowCounts(w);
    w.Combo1.setEntry(w.Combo1.last(), search_texts::kResultsEntryPrefix + query);
    w.Text2.visible = false;
    // The help text had the focus; it passes to the results, and the upper button keeps
    // closing them (a list getting the focus in help mode writes a move caption).
    if (w.Focus == Control::Text2 || w.Focus == Control::None) {
        w.setFocus(w.List1[0].count() > 0 ? Control::List0 : Control::List1);
        w.Command1.caption = captions::Close;
    }
    if (!note.empty()) {
        // The info pane says why the results are not those of the query typed, until the
        // selection describes a module there. A list that gets the focus without a selection
        // takes its first entry in the front end, which would describe it over the note at
        // once: that entry is taken here, before the note is written.
        const int list = w.Focus == Control::List0 ? 0 : (w.Focus == Control::List1 ? 1 : -1);
        if (list >= 0 && w.List1[list].selected < 0 && w.List1[list].count() > 0) {
            w.selectListEntry(list, 0);
        }
        w.Text1.setText(note);
    }
}

}  // namespace vmu
