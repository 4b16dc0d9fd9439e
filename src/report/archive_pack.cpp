#include "report/archive_pack.h"

#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "library/atomic_replace.h"
#include "library/library_change.h"
#include "library/text.h"
#include "listing/contour_listing.h"
#include "listing/library_paths.h"
#include "platform/forwarding_file_system.h"
#include "platform/i_busy_indicator.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "platform/temporary_names.h"
#include "platform/zip_writer.h"
#include "report/contour_section.h"
#include "report/report_texts.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

/// Where a module's folders stand below the root, in the archives' names.
constexpr std::string_view kCommentariesPrefix = "Commentaries/";
constexpr std::string_view kDictionariesPrefix = "Dictionaries/";

/// The file system the archives are written through: a folder's stale temporary files are
/// cleared before the first archive written into it, not again before each of a thousand.
class OnceCleanedFileSystem final : public ForwardingFileSystem {
public:
    using ForwardingFileSystem::ForwardingFileSystem;
    void removeStaleTemporaries(const std::string& folder) override
    {
        if (m_cleaned.insert(folder).second) {
            ForwardingFileSystem::removeStaleTemporaries(folder);
        }
    }

private:
    std::set<std::string> m_cleaned;
};

/// How many archives, and how many of their bytes, are written and flushed together.
constexpr std::size_t kArchivesInABatch = 64;
constexpr std::size_t kBytesInABatch = std::size_t{64} << 20;

/// One item to pack: the contour it was listed in and its entry.
struct PackItem {
    int contour;
    std::string item;
};

/// Adds a folder and everything under it, named below the prefix; false when a file cannot be
/// read. Our own temporary files are not part of a module.
bool AddFolder(IFileSystem& fs, const std::string& folder, const std::string& name,
               std::vector<ZipMember>& entries)
{
    entries.push_back({name + "/", {}, true});
    for (const std::string& file : fs.listFiles(folder, "")) {
        if (IsTemporaryName(file)) {
            continue;
        }
        std::optional<std::string> bytes = fs.readFile(JoinPath(folder, file));
        if (!bytes) {
            return false;
        }
        entries.push_back({name + "/" + file, std::move(*bytes), false});
    }
    for (const std::string& sub : fs.listSubfolders(folder)) {
        if (!AddFolder(fs, JoinPath(folder, sub), name + "/" + sub, entries)) {
            return false;
        }
    }
    return true;
}

/// The name of a file without its last extension.
std::string_view Stem(std::string_view file)
{
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

/// The entries of an item's archive; nothing when a file of it cannot be read.
std::optional<std::vector<ZipMember>> ItemEntries(frmMain& w, const PackItem& item)
{
    IFileSystem& fs = w.services.fs;
    std::vector<ZipMember> entries;
    if (item.contour == contours::Dictionaries) {
        const std::string folder = DictionaryFolder(w, 0);
        const std::string base = text::upper(Stem(item.item));
        for (const std::string& file : fs.listFiles(folder, "")) {
            if (IsTemporaryName(file) || text::upper(Stem(file)) != base) {
                continue;
            }
            std::optional<std::string> bytes = fs.readFile(JoinPath(folder, file));
            if (!bytes) {
                return std::nullopt;
            }
            entries.push_back({std::string(kDictionariesPrefix) + file, std::move(*bytes), false});
        }
        return entries;
    }
    const bool commentary = item.contour == contours::Commentaries(w.Combo1);
    const std::string name =
        (commentary ? std::string(kCommentariesPrefix) : std::string()) + item.item;
    if (!AddFolder(fs, JoinPath(ContourFolder(w, item.contour, true), item.item), name, entries)) {
        return std::nullopt;
    }
    return entries;
}

/// The items the archive-form page links, contour by contour in page order; the other books
/// stand for their categories, which share their modules.
std::vector<PackItem> ItemsToPack(frmMain& w, bool all)
{
    std::vector<PackItem> items;
    auto take = [&](int contour) {
        for (const std::string& entry : w.List1[0].entries()) {
            items.push_back({contour, entry});
        }
    };
    if (!all) {
        take(w.Contour());
        return items;
    }
    // The two contours of the root folder in one pass over it, as the page lists them.
    const std::vector<int> rootContours = {contours::Bibles, contours::OtherBooks};
    std::vector<ContourEntries> root = ListContourEntries(w, rootContours);
    for (std::size_t c = 0; c < rootContours.size(); ++c) {
        for (std::string& entry : root[c].installed) {
            items.push_back({rootContours[c], std::move(entry)});
        }
    }
    ListModules(w, contours::Commentaries(w.Combo1));
    take(contours::Commentaries(w.Combo1));
    ListDictionaries(w);
    take(contours::Dictionaries);
    return items;
}

}  // namespace

ArchivesOutcome WriteArchives(frmMain& w, bool all, const std::string& folder)
{
    ArchivesOutcome outcome;
    // Items whose links name the same archive (a dictionary named as a book) share it: their
    // entries lie in different folders of the root, so the archive holds each whole.
    std::vector<std::pair<std::string, std::vector<PackItem>>> archives;
    std::map<std::string, std::size_t> byName;
    for (PackItem& item : ItemsToPack(w, all)) {
        const std::string archive = ArchiveFileName(
            item.contour == contours::Dictionaries ? Stem(item.item) : std::string_view(item.item));
        const auto [at, added] = byName.emplace(archive, archives.size());
        if (added) {
            archives.emplace_back(archive, std::vector<PackItem>{});
        }
        archives[at->second].second.push_back(std::move(item));
    }
    outcome.total = archives.size();
    IBusyIndicator& busy = w.services.busy;
    busy.beginCancellableWork(report_texts::kPacking);
    // One hold of the lock for the run: its journal has the temporary file of the archive
    // being written cleared should the program be killed meanwhile.
    const LibraryChange change(w.services.fs, w.RootPath);
    OnceCleanedFileSystem writer(w.services.fs);
    // Archives are written in batches, flushed together: a disk takes many files at once in
    // far less time than one after another, and each archive is still replaced on its own.
    std::vector<std::pair<std::string, std::string>> batch;
    std::vector<const std::vector<PackItem>*> batchItems;
    std::size_t batchBytes = 0;
    const auto writeBatch = [&] {
        const std::vector<bool> done = change.held() ? ReplaceFilesEach(writer, batch)
                                                     : std::vector<bool>(batch.size(), false);
        for (std::size_t k = 0; k < batch.size(); ++k) {
            if (done[k]) {
                outcome.written.push_back(batch[k].first);
            } else {
                for (const PackItem& item : *batchItems[k]) {
                    outcome.failed.push_back(item.item);
                }
            }
        }
        batch.clear();
        batchItems.clear();
        batchBytes = 0;
    };
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const auto& [archive, items] = archives[i];
        busy.progressAt(i, archives.size(), items.front().item);
        if (busy.cancelled()) {
            outcome.cancelled = true;
            break;
        }
        std::vector<ZipMember> entries;
        bool read = true;
        for (const PackItem& item : items) {
            std::optional<std::vector<ZipMember>> more = ItemEntries(w, item);
            if (!more) {
                read = false;
                break;
            }
            std::move(more->begin(), more->end(), std::back_inserter(entries));
        }
        std::optional<std::string> bytes;
        if (read) {
            bytes = MakeZipArchive(std::move(entries));
        }
        if (!bytes) {
            for (const PackItem& item : items) {
                outcome.failed.push_back(item.item);
            }
            continue;
        }
        batchBytes += bytes->size();
        batch.emplace_back(JoinPath(folder, archive), std::move(*bytes));
        batchItems.push_back(&items);
        if (batch.size() >= kArchivesInABatch || batchBytes >= kBytesInABatch) {
            writeBatch();
        }
    }
    // The archives made before a cancel are whole: they are written all the same.
    writeBatch();
    busy.progressAt(archives.size(), archives.size(), std::string());
    busy.end();
    return outcome;
}

}  // namespace vmu
