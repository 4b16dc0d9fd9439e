#include "report/module_piece.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <memory>
#include <utility>

#include "library/code_page_1251.h"
#include "library/text.h"
#include "listing/module_summary.h"
#include "listing/summary_texts.h"
#include "platform/path_join.h"
#include "report/contour_section.h"
#include "report/html_escape.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vmu {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kArchiveGap = "&nbsp; &nbsp; &nbsp; &nbsp; <a href=\"";
constexpr std::string_view kLinkEnd = "</a> | ";
/// After a book name that has no link open: the same bar, without a tag that closes nothing.
constexpr std::string_view kNameEnd = " | ";

/// Where the value of a descriptor line starts (after its "="), when its key, from first (its
/// first non-blank byte), is the name given: the name, then blanks only up to the line's first
/// "=", as SplitKeyValue cuts and trims a key. npos for any other line. The name's length is
/// known here, so that the comparison is a load or two.
template <std::size_t N>
std::size_t valueStartIfKey(std::string_view line, std::size_t first, const char (&name)[N])
{
    constexpr std::size_t size = N - 1;
    if (line.size() - first < size || std::memcmp(line.data() + first, name, size) != 0) {
        return std::string_view::npos;
    }
    std::size_t at = first + size;
    while (at < line.size() && line[at] == ' ') {
        ++at;
    }
    return at < line.size() && line[at] == '=' ? at + 1 : std::string_view::npos;
}

/// The value of a descriptor line as SplitKeyValue gives it, from where it starts: up to a
/// second "=", without its blanks. The line lies in a text that may be read up to
/// readableEnd: a value of up to sixteen bytes is looked through at once.
std::string_view valueFrom(std::string_view line, std::size_t start, const char* readableEnd)
{
    const char* const from = line.data() + start;
    std::size_t size = line.size() - start;
#if defined(__SSE2__)
    if (size <= 16 && readableEnd - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const unsigned equals =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('=')))) &
            (size == 16 ? 0xFFFFu : (1u << size) - 1);
        if (equals != 0) {
            size = static_cast<std::size_t>(std::countr_zero(equals));
        }
        return text::trimBlanks(std::string_view(from, size));
    }
#else
    static_cast<void>(readableEnd);
#endif
    const auto* const second = static_cast<const char*>(std::memchr(from, '=', size));
    if (second != nullptr) {
        size = static_cast<std::size_t>(second - from);
    }
    return text::trimBlanks(std::string_view(from, size));
}

/// The code page bytes of a noun form of CountPhrase, encoded once.
std::string_view nounBytes(std::string_view noun)
{
    static const auto table = [] {
        std::array<std::pair<std::string_view, std::string>, 6> forms;
        std::size_t i = 0;
        for (const char* form : {texts::WordsMany, texts::WordOne, texts::WordsFew,
                                 texts::BooksMany, texts::BookOne, texts::BooksFew}) {
            forms[i++] = {form, CodePage1251::encode(form)};
        }
        return forms;
    }();
    for (const auto& [form, bytes] : table) {
        if (form == noun) {
            return bytes;
        }
    }
    return {};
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
        page.append(first ? " <i>(" : ", ");
        first = false;
        AppendCountPhrase(page, summary.BookCount, 1);
    }
    part(summary.Language, true);
    if (!first) {
        page.append(")</i>");
    }
}

/// Where a module's entry is written: room kept from one module to the next on each thread,
/// so that the links of thousands of modules are written without a growing string's checks
/// and copies for every few bytes. An entry stays there until the next one is begun.
class EntryWriter {
public:
    EntryWriter() : m_room(room()), m_at(m_room.bytes.get()) {}

    /// Makes room for n more bytes and returns where they go.
    char* reserve(std::size_t n)
    {
        if (m_room.size - written() < n) {
            grow(written() + n);
        }
        return m_at;
    }
    /// Puts bytes in room reserved for them.
    void put(std::string_view bytes)
    {
        std::memcpy(m_at, bytes.data(), bytes.size());
        m_at += bytes.size();
    }
    /// The end of bytes written in reserved room.
    void advanceTo(char* end) { m_at = end; }
    std::size_t written() const { return static_cast<std::size_t>(m_at - m_room.bytes.get()); }
    std::string_view text() const { return {m_room.bytes.get(), written()}; }

private:
    struct Room {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    static Room& room()
    {
        thread_local Room kept;
        return kept;
    }

    void grow(std::size_t needed)
    {
        const std::size_t used = written();
        const std::size_t size = std::max({needed, 2 * m_room.size, std::size_t{1} << 16});
        std::unique_ptr<char[]> bigger(new char[size]);
        if (used != 0) {
            std::memcpy(bigger.get(), m_room.bytes.get(), used);
        }
        m_room.bytes = std::move(bigger);
        m_room.size = size;
        m_at = m_room.bytes.get() + used;
    }

    Room& m_room;
    char* m_at;
};

/// The book links of a module's descriptor, appended to the entry's text. A book is a
/// "PathName" line that opens a link and the "ShortName" (Bibles) or "FullName" (other
/// modules) line that names and closes it; a file name beginning with "0." leaves the book
/// out until the next "PathName". A link still open when another one begins or the descriptor
/// ends is closed there. The names before the first "PathName" are written as if nothing were
/// skipped, and end at piece.namesEnd.
void appendBookLinks(EntryWriter& out, ModulePiece& piece, std::string_view descriptor,
                     std::string_view linkFolder, std::string_view folderName, bool isBible)
{
    bool open = false;
    bool skip = false;
    // Every book's link starts with the same tag and escaped folder: made once per module.
    std::string linkStart = "<a href=\"";
    linkStart.append(linkFolder);
    AppendUrlPath(linkStart, folderName, false);
    linkStart.push_back('\\');
    const char nameLead = isBible ? 'S' : 'F';
    // The names and file names are read in blocks that may reach past them into the lines
    // after, never past the descriptor.
    const char* const readableEnd = descriptor.data() + descriptor.size();
    text::forEachLineView(descriptor, [&](const std::string_view line) {
        // Only two book keys matter, "PathName" and the module's name key: a line whose first
        // non-blank character cannot begin one of them is passed over without being split.
        std::size_t first = 0;
        while (first < line.size() && line[first] == ' ') {
            ++first;
        }
        if (first == line.size() || (line[first] != 'P' && line[first] != nameLead)) {
            return;
        }
        if (line[first] == 'P') {
            const std::size_t start = valueStartIfKey(line, first, "PathName");
            if (start == std::string_view::npos) {
                return;
            }
            const std::string_view file = valueFrom(line, start, readableEnd);
            if (!piece.hasPathName) {
                piece.hasPathName = true;
                piece.namesEnd = out.written();
            }
            // The link's end, its start and folder, the file's target and the tag's end.
            out.reserve(kLinkEnd.size() + linkStart.size() + WrittenRoom(file.size()) + 2);
            if (open) {
                out.put(kLinkEnd);
                open = false;
            }
            if (text::startsWith(file, "0.")) {
                skip = true;
                return;
            }
            skip = false;
            out.put(linkStart);
            if (char* end = WriteUrlPathOfAsciiBytes(out.reserve(0), file, true, readableEnd)) {
                out.advanceTo(end);
            } else {
                // A file name outside ASCII: its target is made from its UTF-8 form.
                std::string target;
                AppendUrlPathOfBytes(target, file, true);
                out.reserve(target.size() + 2);
                out.put(target);
            }
            out.put("\">");
            open = true;
            return;
        }
        if (skip) {
            return;
        }
        const std::size_t start = isBible ? valueStartIfKey(line, first, "ShortName")
                                          : valueStartIfKey(line, first, "FullName");
        if (start == std::string_view::npos) {
            return;
        }
        std::string_view name = valueFrom(line, start, readableEnd);
        if (isBible) {
            name = name.substr(0, std::min(name.find(' '), name.size()));
        }
        out.advanceTo(WriteHtmlBytes(out.reserve(WrittenRoom(name.size()) + kLinkEnd.size()), name,
                                     readableEnd));
        // A name before any "PathName", or a second name of the same book, has no link of its
        // own to close.
        out.put(open ? kLinkEnd : kNameEnd);
        open = false;
    });
    if (open) {
        out.reserve(kLinkEnd.size());
        out.put(kLinkEnd);
    }
    if (!piece.hasPathName) {
        piece.namesEnd = out.written();
    }
    piece.endsSkipping = skip;
}

}  // namespace

ModulePiece MakeModulePiece(std::string_view descriptor, std::string_view item,
                            std::string_view linkFolder, bool commentaries, bool AllBooks)
{
    ModulePiece piece;
    const ModuleSummary summary = DescribeModule(descriptor);
    // The lead is made in a string of its own, kept per thread, and put at the entry's start.
    thread_local std::string lead;
    lead.clear();
    appendHead(lead, summary, commentaries);
    if (AllBooks) {
        lead.append(kCrLf).append("<blockquote>");
    } else {
        AppendArchiveLink(lead, item);
    }
    EntryWriter out;
    out.reserve(lead.size());
    out.put(lead);
    piece.leadEnd = piece.namesEnd = lead.size();
    if (AllBooks) {
        appendBookLinks(out, piece, descriptor, linkFolder, item, summary.IsBible);
        constexpr std::string_view kQuoteEnd = "</blockquote>";
        out.reserve(kQuoteEnd.size());
        out.put(kQuoteEnd);
    }
    piece.text = out.text();
    return piece;
}

void AppendCountPhrase(std::string& page, std::int32_t n, std::uint8_t kind)
{
    std::array<char, 16> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
    page.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
    page.push_back(' ');
    const char* noun = CountNoun(n, kind);
    const std::string_view bytes = nounBytes(noun);
    if (bytes.empty()) {
        page.append(CodePage1251::encode(noun));
    } else {
        page.append(bytes);
    }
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
