#include "report/module_piece.h"

#include <algorithm>

#include "library/code_page_1251.h"
#include "library/text.h"
#include "listing/module_summary.h"
#include "platform/path_join.h"
#include "report/contour_section.h"
#include "report/html_escape.h"

namespace vmu {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kArchiveGap = "&nbsp; &nbsp; &nbsp; &nbsp; <a href=\"";
constexpr std::string_view kLinkEnd = "</a> | ";
/// After a book name that has no link open: the same bar, without a tag that closes nothing.
constexpr std::string_view kNameEnd = " | ";

/// A descriptor line's key and value as SplitKeyValue gives them (the key before the first
/// "=", the value up to a second one, both without their blanks), as views into the line: the
/// book lines are most of a descriptor's, and copying each key and value cost more than the
/// rest of their handling.
struct KeyValueView {
    std::string_view key;
    std::string_view value;
};

KeyValueView splitKeyValueView(std::string_view line, std::size_t first)
{
    const std::size_t second = line.find('=', first + 1);
    const std::string_view value = second == std::string_view::npos
                                       ? line.substr(first + 1)
                                       : line.substr(first + 1, second - first - 1);
    return {text::trimBlanks(line.substr(0, first)), text::trimBlanks(value)};
}

/// The head of a module entry: the title, then the testaments, the book count and the
/// language in parentheses, joined so that no comma leads or trails; nothing in
/// parentheses when none of them is there. The title and the language are the descriptor's
/// bytes; the testaments and the count are the program's texts.
void appendHead(std::string& page, const ModuleSummary& summary, bool commentaries)
{
    AppendHtmlBytes(page, summary.Title);
    std::string_view testaments =
        summary.IsBible ? std::string_view(summary.Testaments) : std::string_view{};
    // The testaments come as "ВЗ, НЗ, ": every one followed by a comma and a blank.
    if (text::endsWith(testaments, ", ")) {
        testaments.remove_suffix(2);
    }
    bool first = true;
    auto part = [&](std::string_view text, bool fromDescriptor) {
        if (text.empty()) {
            return;
        }
        page.append(first ? " <i>(" : ", ");
        first = false;
        if (fromDescriptor) {
            AppendHtmlBytes(page, text);
        } else {
            page.append(CodePage1251::encode(text));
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
/// file name beginning with "0." leaves the book out until the next "PathName". A link still
/// open when another one begins or the descriptor ends is closed there. The names before the
/// first "PathName" are written as if nothing were skipped, and end at piece.namesEnd.
void appendBookLinks(ModulePiece& piece, std::string_view descriptor, std::string_view linkFolder,
                     std::string_view folderName, bool isBible)
{
    std::string& page = piece.text;
    bool open = false;
    bool skip = false;
    // Every book's link starts with the same escaped folder: made once per module.
    std::string folderLink(linkFolder);
    AppendUrlPath(folderLink, folderName, false);
    folderLink.push_back('\\');
    for (const std::string_view line : text::splitLineViews(descriptor)) {
        // Only the three book keys matter: a line whose first non-blank character cannot
        // begin one of them is passed over without being split.
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos ||
            (line[first] != 'P' && line[first] != 'F' && line[first] != 'S')) {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const KeyValueView kv = splitKeyValueView(line, equals);
        if (kv.key == "PathName") {
            if (!piece.hasPathName) {
                piece.hasPathName = true;
                piece.namesEnd = page.size();
            }
            if (open) {
                page.append(kLinkEnd);
                open = false;
            }
            if (text::startsWith(kv.value, "0.")) {
                skip = true;
                continue;
            }
            skip = false;
            page.append("<a href=\"");
            page.append(folderLink);
            AppendUrlPathOfBytes(page, kv.value, true);
            page.append("\">");
            open = true;
        } else if (!skip &&
                   ((kv.key == "FullName" && !isBible) || (kv.key == "ShortName" && isBible))) {
            std::string_view name = kv.value;
            if (isBible) {
                name = name.substr(0, std::min(name.find(' '), name.size()));
            }
            AppendHtmlBytes(page, name);
            // A name before any "PathName", or a second name of the same book, has no link of
            // its own to close.
            page.append(open ? kLinkEnd : kNameEnd);
            open = false;
        }
    }
    if (open) {
        page.append(kLinkEnd);
    }
    if (!piece.hasPathName) {
        piece.namesEnd = page.size();
    }
    piece.endsSkipping = skip;
}

}  // namespace

ModulePiece MakeModulePiece(std::string_view descriptor, std::string_view item,
                            std::string_view linkFolder, bool commentaries, bool AllBooks)
{
    ModulePiece piece;
    const ModuleSummary summary = DescribeModule(descriptor);
    // A book form entry is about as long as its descriptor: room for it is made once.
    piece.text.reserve(AllBooks ? descriptor.size() + 256 : 256);
    appendHead(piece.text, summary, commentaries);
    if (!AllBooks) {
        AppendArchiveLink(piece.text, item);
        piece.leadEnd = piece.namesEnd = piece.text.size();
        return piece;
    }
    piece.text.append(kCrLf).append("<blockquote>");
    piece.leadEnd = piece.text.size();
    appendBookLinks(piece, descriptor, linkFolder, item, summary.IsBible);
    piece.text.append("</blockquote>");
    // Entries are held until their last section: one much shorter than its room is copied
    // into a room of its own size.
    if (piece.text.capacity() > piece.text.size() + piece.text.size() / 4 + 256) {
        piece.text.shrink_to_fit();
    }
    return piece;
}

void AppendArchiveLink(std::string& page, std::string_view name)
{
    const std::string archive = ArchiveFileName(name);
    page.append(kArchiveGap);
    AppendUrlPath(page, archive, false);
    page.append("\">");
    AppendHtmlTextAsCodePage(page, archive);
    page.append("</a>");
}

void AppendModulePiece(std::string& page, const ModulePiece& piece, bool& skip)
{
    const std::string_view text = piece.text;
    page.append(text.substr(0, piece.leadEnd));
    if (!skip) {
        page.append(text.substr(piece.leadEnd, piece.namesEnd - piece.leadEnd));
    }
    page.append(text.substr(piece.namesEnd));
    if (piece.hasPathName) {
        skip = piece.endsSkipping;
    }
}

}  // namespace vmu
