#include "report/contour_section.h"

#include <string_view>
#include <vector>

#include "library/descriptor_reader.h"
#include "library/key_lines.h"
#include "library/text.h"
#include "listing/library_paths.h"
#include "listing/module_summary.h"
#include "platform/path_join.h"
#include "report/html_escape.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kArchiveGap = "&nbsp; &nbsp; &nbsp; &nbsp; <a href=\"";
constexpr std::string_view kLinkEnd = "</a> | ";
/// After a book name that has no link open: the same bar, without a tag that closes nothing.
constexpr std::string_view kNameEnd = " | ";
/// How many items go by between two progress reports.
constexpr std::size_t kProgressEvery = 64;

/// Makes room for at least the given number of bytes more, growing geometrically, so that
/// a page of any size is built in linear time.
void ensureRoom(std::string& page, std::size_t more)
{
    const std::size_t needed = page.size() + more;
    if (page.capacity() < needed) {
        page.reserve(std::max(needed, page.capacity() * 2));
    }
}

/// The archive link: the name of the archive as target and text.
void appendArchiveLink(std::string& page, std::string_view name)
{
    const std::string archive = ArchiveFileName(name);
    page.append(kArchiveGap);
    AppendUrlPath(page, archive, false);
    page.append("\">");
    AppendHtmlText(page, archive);
    page.append("</a>");
}

void appendDictionary(const frmMain& w, const std::string& item, bool AllBooks, std::string& page)
{
    const std::string_view base = item.size() >= 4
                                      ? std::string_view(item).substr(0, item.size() - 4)
                                      : std::string_view(item);
    const std::string index = w.files.ReadF(JoinPath(DictionaryFolder(w, 0), item));
    std::string_view title = std::string_view(index).substr(0, index.find(kCrLf));
    // An empty or unreadable index, or one whose first line is empty, has no title to show;
    // the file's base name stands in, so the entry (and its link) stays visible.
    if (title.empty()) {
        title = base;
    }
    const std::int32_t articles = DictionaryArticleCount(index);

    if (AllBooks) {
        page.append("<a href=\"Dictionaries/");
        AppendUrlPath(page, base, false);
        page.append(".htm\">");
        AppendHtmlText(page, title);
        page.append("</a>");
    } else {
        AppendHtmlText(page, title);
    }
    page.append(" <i>(").append(CountPhrase(articles, 0)).append(")</i>");
    if (!AllBooks) {
        appendArchiveLink(page, base);
    }
}

/// The head of a module entry: the title, then the testaments, the book count and the
/// language in parentheses, joined so that no comma leads or trails; nothing in
/// parentheses when none of them is there.
void appendHead(std::string& page, const ModuleSummary& summary, bool commentaries)
{
    AppendHtmlText(page, summary.Title);
    std::string_view testaments =
        summary.IsBible ? std::string_view(summary.Testaments) : std::string_view{};
    // The testaments come as "ВЗ, НЗ, ": every one followed by a comma and a blank.
    if (text::endsWith(testaments, ", ")) {
        testaments.remove_suffix(2);
    }
    bool first = true;
    auto part = [&](std::string_view text, bool escape) {
        if (text.empty()) {
            return;
        }
        page.append(first ? " <i>(" : ", ");
        first = false;
        if (escape) {
            AppendHtmlText(page, text);
        } else {
            page.append(text);
        }
    };
    part(testaments, false);
    if (!commentaries) {
        part(CountPhrase(summary.BookCount, 1), false);
    }
    part(summary.Language, true);
    if (!first) {
        page.append(")</i>");
    }
}

/// The book links of a module's descriptor. A book is a "PathName" line that opens a link and
/// the "ShortName" (Bibles) or "FullName" (other modules) line that names and closes it; a
/// file name beginning with "0." leaves the book out, and that skip state lasts, across
/// modules, until the next "PathName". A link still open when another one begins or the
/// descriptor ends is closed there.
void appendBookLinks(std::string& page, std::string_view descriptor, std::string_view prefix,
                     std::string_view folderName, bool isBible, bool& skip)
{
    bool open = false;
    // Every book's link starts with the same escaped folder: made once per module.
    std::string folderLink(prefix);
    AppendUrlPath(folderLink, folderName, false);
    folderLink.push_back('\\');
    for (const std::string_view line : text::splitLineViews(descriptor)) {
        // Only the three book keys matter: a line whose first non-blank character cannot
        // begin one of them is passed over without being split.
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos ||
            (line[first] != 'P' && line[first] != 'F' && line[first] != 'S') ||
            line.find('=') == std::string_view::npos) {
            continue;
        }
        const KeyValue kv = SplitKeyValue(line, false);
        if (kv.Key == "PathName") {
            if (open) {
                page.append(kLinkEnd);
                open = false;
            }
            if (text::startsWith(kv.Value, "0.")) {
                skip = true;
                continue;
            }
            skip = false;
            page.append("<a href=\"");
            page.append(folderLink);
            AppendUrlPath(page, kv.Value, true);
            page.append("\">");
            open = true;
        } else if (!skip &&
                   ((kv.Key == "FullName" && !isBible) || (kv.Key == "ShortName" && isBible))) {
            std::string_view name = kv.Value;
            if (isBible) {
                name = name.substr(0, std::min(name.find(' '), name.size()));
            }
            AppendHtmlText(page, name);
            // A name before any "PathName", or a second name of the same book, has no link of
            // its own to close.
            page.append(open ? kLinkEnd : kNameEnd);
            open = false;
        }
    }
    if (open) {
        page.append(kLinkEnd);
    }
}

void appendModule(const frmMain& w, int contour, const std::string& item, bool AllBooks, bool& skip,
                  std::string& page)
{
    const bool commentaries = contour == contours::Commentaries(w.Combo1);
    // The installed descriptor, read once: the book links come from the same text that was
    // summarised. Its one possible repair (the obsolete category line) touches no book line.
    const std::string descriptor =
        ReadDescriptor(w.files, JoinPath(ContourFolder(w, contour, true), item), 0);
    ensureRoom(page, descriptor.size() + 256);
    const ModuleSummary summary = DescribeModule(descriptor);
    appendHead(page, summary, commentaries);
    if (!AllBooks) {
        appendArchiveLink(page, item);
        return;
    }
    page.append(kCrLf).append("<blockquote>");
    appendBookLinks(page, descriptor, ContourFolder(w, contour, false), item, summary.IsBible,
                    skip);
    page.append("</blockquote>");
}

}  // namespace

std::string ArchiveFileName(std::string_view name)
{
    return text::lower(name) + ".zip";
}

void AppendContourSection(const frmMain& w, int contour, bool AllBooks, std::string& page,
                          const SectionProgress& progress)
{
    const std::vector<std::string>& items = w.List1[0].entries();
    if (items.empty() || contour < 0 || contour >= w.Combo1.count()) {
        return;
    }
    ensureRoom(page, 64 + items.size() * 128);
    page.append("<h2>");
    AppendHtmlText(page, w.Combo1.entries[static_cast<std::size_t>(contour)]);
    page.append("</h2>").append(kCrLf);

    bool skip = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (progress && i % kProgressEvery == 0) {
            progress(i, items.size(), items[i]);
        }
        page.append("<p>");
        if (contour == contours::Dictionaries) {
            appendDictionary(w, items[i], AllBooks, page);
        } else {
            appendModule(w, contour, items[i], AllBooks, skip, page);
        }
        page.append("</p>");
    }
    if (progress) {
        progress(items.size(), items.size(), std::string());
    }
}

std::string ReportContour(const frmMain& w, int contour, bool AllBooks)
{
    std::string section;
    AppendContourSection(w, contour, AllBooks, section);
    return section;
}

}  // namespace vmu
