#include "search/title_search.h"

#include <array>
#include <unordered_set>

#include "library/contour_listing.h"
#include "library/contours.h"
#include "library/descriptor_reader.h"
#include "library/library_paths.h"
#include "library/path_join.h"
#include "library/text.h"
#include "library/utf8.h"
#include "platform/i_dialogs.h"
#include "search/search_texts.h"
#include "search/title_mask.h"
#include "window/frm_main.h"
#include "window/help.h"

namespace vmu {
namespace {

constexpr std::string_view kTitleKey = "biblename";

// "BibleName" is Latin, and upper-casing never turns another letter into a Latin one, so a
// byte-wise comparison that folds only Latin letters is the any-case comparison.
bool beginsWithTitleKey(std::string_view line)
{
    if (line.size() < kTitleKey.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kTitleKey.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != kTitleKey[i]) {
            return false;
        }
    }
    return true;
}

/// Decides once per search between a fragment (contained anywhere, any letter case) and a
/// mask (the whole title, letter case counting).
class TitleMatcher {
public:
    explicit TitleMatcher(std::string_view searchText)
        : m_isMask(TitleMask::isMask(searchText)),
          m_mask(m_isMask ? searchText : std::string_view{}),
          m_fragment(m_isMask ? std::string{} : text::upper(searchText))
    {
    }

    bool matches(std::string_view title) const
    {
        if (m_isMask) {
            return m_mask.matches(title);
        }
        return m_fragment.empty() || text::contains(text::upper(title), m_fragment);
    }

private:
    bool m_isMask;
    TitleMask m_mask;
    std::string m_fragment;
};

void append(std::vector<std::string>& to, std::vector<std::string>& from,
            std::unordered_set<std::string>& seen)
{
    for (std::string& entry : from) {
        if (seen.insert(entry).second) {
            to.push_back(std::move(entry));
        }
    }
}

}  // namespace

std::optional<std::string> SearchTitleOf(std::string_view descriptor)
{
    std::size_t start = 0;
    while (start <= descriptor.size()) {
        const std::size_t end = descriptor.find(text::kCrLf, start);
        const std::string_view line =
            descriptor.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (beginsWithTitleKey(line)) {
            const std::size_t eq = line.find('=');
            if (eq == std::string_view::npos) {
                return std::string(line);
            }
            const std::size_t next = line.find('=', eq + 1);
            const std::string_view value =
                line.substr(eq + 1, next == std::string_view::npos ? std::string_view::npos : next - eq - 1);
            return std::string(text::trimBlanks(value));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + text::kCrLf.size();
    }
    return std::nullopt;
}

TitleMatches FindInContour(frmMain& w, const std::string& query, int contour)
{
    bool searchPane[2] = {true, true};
    std::string_view searchText = query;
    if (!query.empty() && (query.back() == '+' || query.back() == '-')) {
        searchPane[query.back() == '+' ? 1 : 0] = false;
        searchText.remove_suffix(1);
    }
    const TitleMatcher matcher(searchText);
    const std::string folder = ContourFolder(w, contour, true);
    const std::string prefix = contour == contours::Commentaries(w.Combo1) ? kCommentariesResultPrefix : "";

    TitleMatches found;
    for (int pane = 0; pane < 2; ++pane) {
        if (!searchPane[pane]) {
            continue;
        }
        std::vector<std::string>& hits = pane == 0 ? found.installed : found.reserve;
        for (const std::string& entry : w.List1[pane].entries()) {
            if (prefix.empty() && text::startsWith(entry, kCommentariesResultPrefix)) {
                // A folder name that may hold a backslash (not on Windows) could read as a
                // commentary's entry and name another module; such a folder is left out.
                continue;
            }
            const std::optional<std::string> title =
                SearchTitleOf(ReadDescriptor(w.files, JoinPath(folder, entry), pane));
            if (title && matcher.matches(*title)) {
                hits.push_back(prefix + entry);
            }
        }
    }
    return found;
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
    const std::optional<std::string> answer = w.services.dialogs.inputBox(prompt, search_texts::kTitle, "");
    if (!answer || Utf8::length(*answer) < 2) {
        return;
    }
    std::string query = *answer;

    TitleMatches found;
    if (text::endsWith(query, "%") || helpChosen) {
        if (text::endsWith(query, "%")) {
            query.pop_back();
        }
        if (!helpChosen) {
            ShowHelp(w);
        }
        // A module whose descriptor claims both kinds of book is listed under both contours;
        // it is still one module and one result.
        std::unordered_set<std::string> seen[2];
        const std::array<int, 3> searched = {contours::Bibles, contours::OtherBooks, contours::Commentaries(w.Combo1)};
        for (const int contour : searched) {
            ListModules(w, contour);
            TitleMatches part = FindInContour(w, query, contour);
            append(found.installed, part.installed, seen[0]);
            append(found.reserve, part.reserve, seen[1]);
        }
    } else {
        if (i < 1) {
            return;
        }
        const int k = i;
        ShowHelp(w);
        found = FindInContour(w, query, k);
        if (!found.empty()) {
            query += "@" + w.Combo1.entries[static_cast<std::size_t>(k)];
        } else {
            w.selectContour(k);
        }
    }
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
}

}  // namespace vmu
