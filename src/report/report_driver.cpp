#include "report/report_driver.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/library_change.h"
#include "library/text.h"
#include "library/text_files.h"
#include "listing/contour_listing.h"
#include "platform/i_busy_indicator.h"
#include "platform/i_dialogs.h"
#include "platform/i_shell.h"
#include "platform/path_join.h"
#include "platform/shell_texts.h"
#include "platform/zip_writer.h"
#include "report/archive_pack.h"
#include "report/contour_section.h"
#include "report/module_piece_store.h"
#include "report/report_texts.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

// The page declares its code page: without it a browser has to guess, and a page whose
// Cyrillic is sparse among Latin book names comes out garbled.
constexpr const char* kPageStart =
    "<html>\r\n"
    "<head><meta charset=\"windows-1251\"></head>\r\n"
    "<body>\r\n";
constexpr const char* kPageEnd = "\r\n</body>\r\n</html>";
/// Progress steps of one section; sections count alike whatever their size.
constexpr std::size_t kStepsPerSection = 1000;

/// The hourglass for the lifetime of the object.
class BusyScope {
public:
    BusyScope(IBusyIndicator& busy, const std::string& work) : m_busy(busy)
    {
        m_busy.beginWork(work);
    }
    ~BusyScope() { m_busy.end(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    IBusyIndicator& m_busy;
};

/// The contours whose sections the help entry's page holds, in page order: the Bibles, the
/// other books as a whole or category by category, the commentaries, and the dictionaries last.
std::vector<int> AllContoursInPageOrder(const ComboBox& combo)
{
    std::vector<int> order;
    const int last = combo.count() - 2;
    for (int a = 1; a <= last; ++a) {
        if (contours::HasCategories(combo) && a == contours::OtherBooks) {
            continue;
        }
        order.push_back(a);
    }
    order.push_back(contours::Dictionaries);
    return order;
}

/// After the page for a file archive: offers to write the archives beside it, and writes them.
void OfferArchives(frmMain& w)
{
    if (!ZipWritingAvailable() ||
        w.services.dialogs.askYesNoCancel(report_texts::kArchivesQuestion,
                                          report_texts::kBoxTitle) != IDialogs::Answer::Yes) {
        return;
    }
    const ArchivesOutcome outcome = WriteArchives(w, w.HelpEntrySelected(), w.RootPath);
    std::string failed;
    for (const std::string& item : outcome.failed) {
        failed += "\r\n" + item;
    }
    if (!failed.empty()) {
        w.services.dialogs.warning(report_texts::kArchivesFailed + failed.substr(2),
                                   report_texts::kBoxTitle);
    }
    if (outcome.cancelled) {
        w.services.dialogs.warning(report_texts::kArchivesCancelled +
                                       std::to_string(outcome.written.size()) + " / " +
                                       std::to_string(outcome.total) + ".",
                                   report_texts::kBoxTitle);
    }
}

}  // namespace

const char* ReportPageName(bool AllBooks)
{
    return AllBooks ? "index.html" : "index.htm";
}

void MakeReport(frmMain& w)
{
    const IDialogs::Answer answer =
        w.services.dialogs.askYesNoCancel(report_texts::kQuestion, report_texts::kBoxTitle);
    if (answer == IDialogs::Answer::Cancel) {
        return;
    }
    const bool AllBooks = answer == IDialogs::Answer::Yes;
    const std::string path = JoinPath(w.RootPath, ReportPageName(AllBooks));
    bool written = false;
    {
        BusyScope hourglass(w.services.busy, report_texts::kMaking);
        IBusyIndicator& busy = w.services.busy;
        // The page goes to its file in chunks as it is made, under the library's lock for the
        // whole time: the temporary file it is written to is noted in the lock's journal.
        const LibraryChange change(w.services.fs, w.RootPath);
        std::optional<PieceRecord> record;
        if (change.held()) {
            record.emplace(w.files, path);
        }
        std::string page;
        page.append(kPageStart);
        const PageSpill spill = [&](std::string& text) {
            if (record) {
                record->append(text);
            }
            text.clear();
        };

        const bool all = w.HelpEntrySelected();
        const std::vector<int> sections =
            all ? AllContoursInPageOrder(w.Combo1) : std::vector<int>{w.Contour()};
        const std::size_t total = sections.size() * kStepsPerSection;
        // The contours of the root folder (all but the commentaries and the dictionaries)
        // are listed in one pass over it, which gives each the lists its own listing would:
        // a library with a dozen categories is read once instead of a dozen times. Each
        // descriptor the listing reads gives its module's entry there and then, which every
        // section that lists the module puts in: no descriptor is read twice.
        std::vector<int> rootContours;
        if (all) {
            for (const int contour : sections) {
                if (contour != contours::Dictionaries &&
                    contour != contours::Commentaries(w.Combo1)) {
                    rootContours.push_back(contour);
                }
            }
        }
        std::optional<ModulePieceStore> rootPieces;
        std::vector<ContourEntries> rootListings;
        if (!rootContours.empty()) {
            rootPieces.emplace(w, rootContours.front(), AllBooks);
            rootListings = ListContourEntries(
                w, rootContours,
                [&](const std::string& name, std::uint8_t pane, std::string_view bytes) {
                    rootPieces->take(name, pane, bytes);
                });
            rootPieces->countUses(rootListings);
        }
        std::size_t nextRootListing = 0;
        for (std::size_t s = 0; s < sections.size(); ++s) {
            const int contour = sections[s];
            std::optional<ModulePieceStore> commentaryPieces;
            ModulePieceSource* pieces = nullptr;
            if (all) {
                if (contour == contours::Dictionaries) {
                    ListDictionaries(w);
                } else if (contour == contours::Commentaries(w.Combo1)) {
                    commentaryPieces.emplace(w, contour, AllBooks);
                    std::vector<ContourEntries> listed = ListContourEntries(
                        w, {contour},
                        [&](const std::string& name, std::uint8_t pane, std::string_view bytes) {
                            commentaryPieces->take(name, pane, bytes);
                        });
                    commentaryPieces->countUses(listed);
                    ShowContourEntries(w, std::move(listed.front()));
                    pieces = &*commentaryPieces;
                } else {
                    ShowContourEntries(w, std::move(rootListings[nextRootListing++]));
                    pieces = &*rootPieces;
                }
            }
            // The box names the section's contour with the item: "Библии: RST".
            const std::string section =
                contour >= 0 && contour < w.Combo1.count()
                    ? std::string(
                          text::trimBlanks(w.Combo1.entries[static_cast<std::size_t>(contour)]))
                    : std::string();
            busy.progressAt(s * kStepsPerSection, total, section);
            AppendContourSection(
                w, contour, AllBooks, page,
                [&](std::size_t done, std::size_t count, const std::string& item) {
                    busy.progressAt(
                        s * kStepsPerSection + done * kStepsPerSection / count, total,
                        item.empty() ? section : section + report_texts::kAtItem + item);
                },
                pieces, spill);
        }
        page.append(kPageEnd);
        spill(page);
        written = record && record->commit();
    }
    // Out of the hourglass: the archives have a progress box of their own, with a Cancel.
    if (written && !AllBooks) {
        OfferArchives(w);
    }
    // An old page left in place must not be shown as if it were the new one.
    if (written) {
        const ShellResult opened = w.services.shell.openDocument(path);
        if (!opened) {
            w.services.dialogs.warning(std::string(report_texts::kOpenFailed) + path + "\r\n" +
                                           shell_texts::ReasonLine(opened.reason),
                                       report_texts::kBoxTitle);
        }
    }
    if (!written) {
        w.services.dialogs.warning(report_texts::kWriteFailed + path, report_texts::kBoxTitle);
    }
}

}  // namespace vmu
