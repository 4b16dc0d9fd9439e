#include "report/contour_section.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "library/code_page_1251.h"
#include "library/descriptor_reader.h"
#include "library/text.h"
#include "listing/library_paths.h"
#include "listing/module_summary.h"
#include "platform/path_join.h"
#include "report/html_escape.h"
#include "report/module_piece.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

constexpr std::string_view kCrLf = "\r\n";
/// How many items go by between two progress reports.
constexpr std::size_t kProgressEvery = 64;
/// How large the page grows before its text is spilled.
constexpr std::size_t kSpillAt = std::size_t{64} << 10;

/// Makes room for at least the given number of bytes more, growing geometrically, so that
/// a page of any size is built in linear time.
void ensureRoom(std::string& page, std::size_t more)
{
    const std::size_t needed = page.size() + more;
    if (page.capacity() < needed) {
        page.reserve(std::max(needed, page.capacity() * 2));
    }
}

void appendDictionary(const frmMain& w, const std::string& item, bool AllBooks, std::string& page)
{
    const std::string_view base = item.size() >= 4
                                      ? std::string_view(item).substr(0, item.size() - 4)
                                      : std::string_view(item);
    const std::string index = w.files.ReadBytes(JoinPath(DictionaryFolder(w, 0), item));
    const std::string_view title = std::string_view(index).substr(0, index.find(kCrLf));
    const std::int32_t articles = DictionaryArticleCount(index);
    // An empty or unreadable index, or one whose first line is empty, has no title to show;
    // the file's base name stands in, so the entry (and its link) stays visible.
    const auto appendTitle = [&] {
        if (title.empty()) {
            AppendHtmlTextAsCodePage(page, base);
        } else {
            AppendHtmlBytes(page, title);
        }
    };
    if (AllBooks) {
        page.append("<a href=\"Dictionaries/");
        AppendUrlPath(page, base, false);
        page.append(".htm\">");
        appendTitle();
        page.append("</a>");
    } else {
        appendTitle();
    }
    page.append(" <i>(");
    AppendCountPhrase(page, articles, 0);
    page.append(")</i>");
    if (!AllBooks) {
        AppendArchiveLink(page, base);
    }
}

/// The entries of a section's modules read from their installed descriptors as they come.
class ReadPieces final : public ModulePieceSource {
public:
    ReadPieces(const frmMain& w, int contour, bool AllBooks)
        : m_w(w),
          m_folder(ContourFolder(w, contour, true)),
          m_linkFolder(ContourFolder(w, contour, false)),
          m_commentaries(contour == contours::Commentaries(w.Combo1)),
          m_allBooks(AllBooks)
    {
    }

    const ModulePiece& pieceOf(const std::string& item) override
    {
        const std::string descriptor = ReadDescriptorBytes(m_w.files, JoinPath(m_folder, item), 0);
        m_piece = MakeModulePiece(descriptor, item, m_linkFolder, m_commentaries, m_allBooks);
        return m_piece;
    }

private:
    const frmMain& m_w;
    std::string m_folder;
    std::string m_linkFolder;
    bool m_commentaries;
    bool m_allBooks;
    ModulePiece m_piece;
};

}  // namespace

std::string ArchiveFileName(std::string_view name)
{
    return text::lower(name) + ".zip";
}

void AppendContourSection(const frmMain& w, int contour, bool AllBooks, std::string& page,
                          const SectionProgress& progress, ModulePieceSource* pieces,
                          const PageSpill& spill)
{
    const std::vector<std::string>& items = w.List1[0].entries();
    if (items.empty() || contour < 0 || contour >= w.Combo1.count()) {
        return;
    }
    ReadPieces read(w, contour, AllBooks);
    ModulePieceSource& source = pieces != nullptr ? *pieces : read;
    ensureRoom(page, 64 + std::min<std::size_t>(items.size() * 128, kSpillAt));
    page.append("<h2>");
    AppendHtmlTextAsCodePage(page, w.Combo1.entries[static_cast<std::size_t>(contour)]);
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
            const ModulePiece& piece = source.pieceOf(items[i]);
            ensureRoom(page, piece.text.size() + 8);
            AppendModulePiece(page, piece, skip);
            source.used(items[i]);
        }
        page.append("</p>");
        if (spill && page.size() >= kSpillAt) {
            spill(page);
        }
    }
    if (progress) {
        progress(items.size(), items.size(), std::string());
    }
}

std::string ReportContour(const frmMain& w, int contour, bool AllBooks)
{
    std::string section;
    AppendContourSection(w, contour, AllBooks, section);
    return CodePage1251::decode(section);
}

}  // namespace vmu
