#include "operations/install_archive.h"

#include <memory>
#include <optional>
#include <utility>

#include "library/archive_texts.h"
#include "library/atomic_replace.h"
#include "library/descriptor_reader.h"
#include "library/library_change.h"
#include "listing/contour_listing.h"
#include "listing/module_descriptor.h"
#include "operations/install_texts.h"
#include "platform/i_dialogs.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "platform/zip_reader.h"
#include "window/contours.h"
#include "window/frm_main.h"
#include "window/window_modes.h"

namespace vmu {
namespace {

/// A path of the plan ("a/b/c") under a folder, with the platform's separator.
std::string underFolder(std::string folder, std::string_view relative)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', start);
        folder = JoinPath(
            folder, relative.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                                           : slash - start));
        if (slash == std::string_view::npos) {
            return folder;
        }
        start = slash + 1;
    }
}

bool present(IFileSystem& fs, const std::string& path)
{
    return fs.isDirectory(path) || fs.isFile(path) || fs.attributes(path) != 0;
}

/// Removes a folder of ours with what is in it, trying once more after a failure (a virus
/// scanner or an indexer holding a file for a moment).
bool removeTree(IFileSystem& fs, const std::string& folder)
{
    return fs.removeFolderTree(folder) || fs.removeFolderTree(folder) || !present(fs, folder);
}

/// One rename of the installation, to be taken back on a failure.
struct Rename {
    std::string from;
    std::string to;
    bool folder = false;
};

/// The steps of one installation that change the library, in order, with what takes each
/// back: folders made, old items set aside, new ones renamed in.
class Installation {
public:
    explicit Installation(IFileSystem& fs) : m_fs(fs) {}

    /// Makes a folder of the library's layout that is missing (Commentaries, Dictionaries…).
    bool ensureFolder(const std::string& path)
    {
        if (m_fs.isDirectory(path)) {
            return true;
        }
        if (!m_fs.createFolder(path)) {
            return false;
        }
        m_madeFolders.push_back(path);
        return true;
    }

    /// Makes the temporary folder the files are unpacked into, removed on a failure.
    bool makeTemporary(const std::string& path)
    {
        m_fs.noteTemporary(path, {});
        if (!m_fs.createFolder(path)) {
            return false;
        }
        m_temporary = path;
        return true;
    }

    /// Removes the temporary folder, emptied by the renames; false when it stays.
    bool dropTemporary()
    {
        if (!removeTree(m_fs, m_temporary)) {
            return false;
        }
        m_temporary.clear();
        return true;
    }

    /// Sets an item in the way aside under a temporary name beside it.
    bool setAside(const std::string& path)
    {
        const bool folder = m_fs.isDirectory(path);
        const std::string aside = TemporaryPathBeside(path);
        // Noted for both kinds: after a kill the next program to take the lock renames it back
        // when nothing took its place, and never deletes a folder.
        m_fs.noteTemporary(aside, path);
        if (!(folder ? m_fs.renameFolder(path, aside) : m_fs.renameFile(path, aside))) {
            return false;
        }
        m_asides.push_back(Rename{path, aside, folder});
        return true;
    }

    bool moveIn(const std::string& from, const std::string& to, bool folder)
    {
        if (!(folder ? m_fs.renameFolder(from, to) : m_fs.renameFile(from, to))) {
            return false;
        }
        m_movedIn.push_back(Rename{from, to, folder});
        return true;
    }

    /// Puts everything back as it was: the new items out, the old ones in, the made folders
    /// removed. False when a step could not be taken back.
    bool rollBack()
    {
        bool whole = true;
        for (auto it = m_movedIn.rbegin(); it != m_movedIn.rend(); ++it) {
            whole = (it->folder ? m_fs.renameFolder(it->to, it->from)
                                : m_fs.renameFile(it->to, it->from)) &&
                    whole;
        }
        for (auto it = m_asides.rbegin(); it != m_asides.rend(); ++it) {
            whole = (it->folder ? m_fs.renameFolder(it->to, it->from)
                                : m_fs.renameFile(it->to, it->from)) &&
                    whole;
        }
        if (!m_temporary.empty()) {
            removeTree(m_fs, m_temporary);
            m_temporary.clear();
        }
        for (auto it = m_madeFolders.rbegin(); it != m_madeFolders.rend(); ++it) {
            m_fs.removeFolder(*it);
        }
        m_movedIn.clear();
        m_asides.clear();
        m_madeFolders.clear();
        return whole;
    }

    /// Removes the old items set aside once the new ones stand; the first that stays, or
    /// empty text.
    std::string dropAsides()
    {
        std::string left;
        for (const Rename& aside : m_asides) {
            const bool gone = aside.folder
                                  ? removeTree(m_fs, aside.to)
                                  : m_fs.removeFile(aside.to) || m_fs.removeFile(aside.to) ||
                                        !present(m_fs, aside.to);
            if (!gone && left.empty()) {
                left = aside.to;
            }
        }
        m_asides.clear();
        return left;
    }

private:
    IFileSystem& m_fs;
    std::string m_temporary;
    std::vector<std::string> m_madeFolders;
    std::vector<Rename> m_asides;
    std::vector<Rename> m_movedIn;
};

InstallOutcome outcome(InstallOutcome::Result result, std::string message, const ArchivePlan& plan,
                       std::string entry)
{
    return InstallOutcome{result, std::move(message), plan.kind, std::move(entry)};
}

/// Where each planned file goes, the temporary folder aside.
struct Placement {
    /// The item's own path: a module's folder, a dictionary's ".idx" file.
    std::string item;
    /// For a dictionary, the target of each planned file; the .idx file last.
    std::vector<std::pair<std::size_t, std::string>> targets;
    /// Other files that stand for the same item and go when it is replaced (a dictionary's
    /// .idx file in the other state's folder).
    std::vector<std::string> others;
    /// The folders of the layout the item goes into.
    std::vector<std::string> layout;
    /// The folder the temporary folder is made in.
    std::string tempParent;
};

Placement placementOf(const std::string& root, const ArchivePlan& plan, bool toReserve)
{
    Placement p;
    if (plan.kind == ArchivePlan::Kind::Dictionary) {
        const std::string dictionaries = JoinPath(root, "Dictionaries");
        const std::string reserve = JoinPath(dictionaries, "Temp");
        p.layout.push_back(dictionaries);
        if (toReserve) {
            p.layout.push_back(reserve);
        }
        p.tempParent = dictionaries;
        const std::string idx = plan.name + ".idx";
        std::optional<std::size_t> idxFile;
        for (std::size_t i = 0; i < plan.files.size(); ++i) {
            if (plan.files[i].path == idx) {
                idxFile = i;
            } else {
                p.targets.emplace_back(i, JoinPath(dictionaries, plan.files[i].path));
            }
        }
        // A reserve dictionary has only its .idx file in Temp; its page stays in Dictionaries.
        p.item = JoinPath(toReserve ? reserve : dictionaries, idx);
        p.targets.emplace_back(*idxFile, p.item);
        p.others.push_back(JoinPath(toReserve ? dictionaries : reserve, idx));
        return p;
    }
    std::string parent = root;
    if (plan.kind == ArchivePlan::Kind::Commentary) {
        parent = JoinPath(root, "Commentaries");
        p.layout.push_back(parent);
    }
    p.tempParent = parent;
    p.item = JoinPath(parent, plan.name);
    return p;
}

}  // namespace

InstallOutcome InstallArchive(IFileSystem& fs, const std::string& root, const std::string& archive,
                              bool toReserve,
                              const std::function<bool(const std::string& entry)>& replace)
{
    const ArchivePlan none;
    if (!ZipArchivesSupported()) {
        return outcome(InstallOutcome::Result::Refused, texts::ArchivesUnsupported, none, {});
    }
    const std::unique_ptr<IZipArchive> zip = OpenZipArchive(archive);
    if (!zip) {
        return outcome(InstallOutcome::Result::Refused, texts::ArchiveUnreadable, none, {});
    }
    ArchiveCheck check = CheckArchiveEntries(zip->entries(), PathLeaf(archive), toReserve);
    if (!check.plan) {
        return outcome(InstallOutcome::Result::Refused, check.refusal, none, {});
    }
    const ArchivePlan& plan = *check.plan;
    const std::string entry =
        plan.kind == ArchivePlan::Kind::Dictionary ? plan.name + ".idx" : plan.name;
    const Placement place = placementOf(root, plan, toReserve);

    std::vector<std::string> inTheWay;
    const auto findInTheWay = [&] {
        inTheWay.clear();
        if (plan.kind == ArchivePlan::Kind::Dictionary) {
            for (const auto& [index, target] : place.targets) {
                if (present(fs, target)) {
                    inTheWay.push_back(target);
                }
            }
            for (const std::string& other : place.others) {
                if (present(fs, other)) {
                    inTheWay.push_back(other);
                }
            }
        } else if (present(fs, place.item)) {
            inTheWay.push_back(place.item);
        }
    };
    findInTheWay();
    // Only a module replaces a module: a folder of the name without a descriptor is something
    // else of the user's.
    const auto notAModule = [&] {
        return plan.kind != ArchivePlan::Kind::Dictionary && fs.isDirectory(place.item) &&
               !fs.isFile(JoinPath(place.item, DescriptorFileName(true))) &&
               !fs.isFile(JoinPath(place.item, DescriptorFileName(false)));
    };
    if (notAModule()) {
        return outcome(InstallOutcome::Result::Refused, texts::ArchiveNotAModuleInTheWay(plan.name),
                       plan, entry);
    }
    // The question comes before the lock, so that another program is not kept waiting on it.
    if (!inTheWay.empty() && !replace(entry)) {
        return outcome(InstallOutcome::Result::Declined, {}, plan, entry);
    }
    const LibraryChange change(fs, root);
    if (!change.held()) {
        return outcome(InstallOutcome::Result::Failed, LibraryBusyText, plan, entry);
    }
    findInTheWay();
    if (notAModule()) {
        return outcome(InstallOutcome::Result::Refused, texts::ArchiveNotAModuleInTheWay(plan.name),
                       plan, entry);
    }

    Installation steps(fs);
    const auto failed = [&](const std::string& target) {
        steps.rollBack();
        return outcome(InstallOutcome::Result::Failed,
                       texts::InstallFailed(std::string(PathLeaf(archive)), target), plan, entry);
    };
    for (const std::string& folder : place.layout) {
        if (!steps.ensureFolder(folder)) {
            return failed(folder);
        }
    }
    const std::string temporary = TemporaryPathBeside(JoinPath(place.tempParent, plan.name));
    if (!steps.makeTemporary(temporary)) {
        return failed(place.item);
    }

    // Everything is unpacked and flushed before the library changes.
    for (const std::string& folder : plan.folders) {
        if (!fs.createFolder(underFolder(temporary, folder))) {
            return failed(place.item);
        }
    }
    for (const PlannedFile& file : plan.files) {
        const std::optional<std::string> bytes = zip->read(file.index);
        if (!bytes) {
            steps.rollBack();
            return outcome(InstallOutcome::Result::Refused,
                           texts::ArchiveDamaged(DecodeEntryName(zip->entries()[file.index].rawName,
                                                                 zip->entries()[file.index].utf8)),
                           plan, entry);
        }
        if (!fs.writeFile(underFolder(temporary, file.path), *bytes)) {
            return failed(place.item);
        }
    }
    // Flushed together once all are written, which a file system can do in far fewer waits
    // for the disk than one flush after each write.
    std::vector<std::string> written;
    written.reserve(plan.files.size());
    for (const PlannedFile& file : plan.files) {
        written.push_back(underFolder(temporary, file.path));
    }
    if (!fs.flushFiles(written)) {
        return failed(place.item);
    }

    for (const std::string& old : inTheWay) {
        if (!steps.setAside(old)) {
            return failed(old);
        }
    }
    if (plan.kind == ArchivePlan::Kind::Dictionary) {
        for (const auto& [index, target] : place.targets) {
            if (!steps.moveIn(JoinPath(temporary, plan.files[index].path), target, false)) {
                return failed(target);
            }
        }
    } else if (!steps.moveIn(temporary, place.item, true)) {
        return failed(place.item);
    }
    std::string left = steps.dropAsides();
    // A module's temporary folder has become the module; a dictionary's is empty now.
    if (plan.kind == ArchivePlan::Kind::Dictionary && !steps.dropTemporary() && left.empty()) {
        left = temporary;
    }
    return outcome(InstallOutcome::Result::Installed,
                   left.empty() ? std::string() : texts::InstallLeftOver(left), plan, entry);
}

namespace {

/// The contour that lists an installed item.
int contourOf(frmMain& w, const InstallOutcome& done)
{
    switch (done.kind) {
    case ArchivePlan::Kind::Dictionary: return contours::Dictionaries;
    case ArchivePlan::Kind::Commentary: return contours::Commentaries(w.Combo1);
    case ArchivePlan::Kind::Module: break;
    }
    const std::optional<ModuleDescriptor> descriptor =
        ReadModuleDescriptor(w.files, JoinPath(w.RootPath, done.entry));
    return descriptor && MatchesContour(w, contours::Bibles, descriptor->bytes)
               ? contours::Bibles
               : contours::OtherBooks;
}

/// Lists the item's contour and selects the item in the pane's list.
void showInstalled(frmMain& w, const InstallOutcome& done, std::uint8_t pane)
{
    const int contour = contourOf(w, done);
    if (w.Contour() == contour) {
        if (contour == contours::Dictionaries) {
            ListDictionaries(w);
        } else {
            ListModules(w, contour);
        }
    } else {
        w.selectContour(contour);
    }
    const int at = w.List1[pane].find(done.entry);
    if (at < 0) {
        return;
    }
    SetActivePane(w, pane);
    // The focus goes to the list that holds the item, keeping the selection made below, as
    // after F6; a Tab that the contour's choice sent on from Combo1 is dropped then.
    const Control list = pane == 0 ? Control::List0 : Control::List1;
    if (w.Focus != list) {
        w.setFocusKeepingSelection(list);
    }
    w.selectListEntry(pane, at);
    w.Label1[pane].bold = true;
    w.Label1[1 - pane].bold = false;
    ShowCounts(w);
}

}  // namespace

void InstallArchives(frmMain& w, const std::vector<std::string>& archives, std::uint8_t pane)
{
    if (!ZipArchivesSupported()) {
        w.services.dialogs.warning(texts::ArchivesUnsupported, texts::InstallTitle);
        return;
    }
    bool stopped = false;
    std::optional<InstallOutcome> last;
    for (const std::string& archive : archives) {
        if (stopped) {
            break;
        }
        const auto replace = [&](const std::string& entry) {
            const IDialogs::Answer answer = w.services.dialogs.askYesNoCancel(
                texts::InstallReplaceQuestion(entry), texts::InstallTitle);
            stopped = answer == IDialogs::Answer::Cancel;
            return answer == IDialogs::Answer::Yes;
        };
        InstallOutcome done =
            InstallArchive(w.services.fs, w.RootPath, archive, pane == 1, replace);
        switch (done.result) {
        case InstallOutcome::Result::Installed:
            if (!done.message.empty()) {
                w.services.dialogs.warning(done.message, texts::InstallTitle);
            }
            last = std::move(done);
            break;
        case InstallOutcome::Result::Refused:
            w.services.dialogs.warning(
                texts::InstallRefused(std::string(PathLeaf(archive)), done.message),
                texts::InstallTitle);
            break;
        case InstallOutcome::Result::Failed:
            w.services.dialogs.warning(done.message, texts::InstallTitle);
            break;
        case InstallOutcome::Result::Declined: break;
        }
    }
    if (last) {
        showInstalled(w, *last, pane);
    }
}

}  // namespace vmu
