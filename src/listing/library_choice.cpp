/*
 * Settles which library folder a run works on and keeps the user's choices in the settings store.
 * ResolveLibrary decides without asking anyone, while PickLibrary asks in a dialog; both judge
 * folders with IsVelmoraTree. RememberLibrary writes the keys that RememberedLibrary and
 * RecentLibraries read back, so the three must keep using the same key names. PickLibrary stores
 * nothing itself: its result lasts beyond the run only if it is passed to RememberLibrary.
 */
#include "listing/library_choice.h"

#include <algorithm>

#include "library/descriptor_reader.h"
#include "library/text.h"
#include "library/utf8.h"
#include "listing/library_choice_texts.h"
#include "platform/i_dialogs.h"
#include "platform/i_file_system.h"
#include "platform/i_settings_store.h"
#include "platform/path_join.h"

namespace vmu {
namespace {

namespace texts = library_choice_texts;

// Subfolders looked into for a module descriptor; a folder with more (a home folder, say) is
// judged by its first ones, so that the test stays quick.
constexpr std::size_t kSubfoldersLookedInto = 400;

// Slots count from 0 in code and from 1 in the store: index 0 gives "Recent1", index 5 "Recent6".
std::string RecentKey(std::size_t index)
{
    return texts::kRecentKeyPrefix + std::to_string(index + 1);
}

std::string Read(ISettingsStore& settings, const std::string& key)
{
    return settings.read(texts::kSettingApplication, texts::kSettingSection, key, "");
}

}  // namespace

bool IsVelmoraTree(IFileSystem& fs, const std::string& folder)
{
    if (folder.empty() || !fs.isDirectory(folder)) {
        return false;
    }
    // Three direct lookups come first, so a typical tree is recognised before any folder has to be
    // listed.
    if (fs.isDirectory(JoinPath(folder, "Dictionaries")) ||
        fs.isDirectory(JoinPath(folder, "Commentaries")) ||
        fs.isFile(JoinPath(folder, "categories.lst"))) {
        return true;
    }
    for (const std::string& name : fs.listFiles(folder, ".exe")) {
        if (text::lower(name) == "velmora.exe") {
            return true;
        }
    }
    const std::vector<std::string> subfolders = fs.listSubfolders(folder);
    const std::size_t count = std::min(subfolders.size(), kSubfoldersLookedInto);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string sub = JoinPath(folder, subfolders[i]);
        // Either descriptor name is enough, so a tree whose modules are all in reserve still
        // counts.
        if (fs.isFile(JoinPath(sub, DescriptorFileName(true))) ||
            fs.isFile(JoinPath(sub, DescriptorFileName(false)))) {
            return true;
        }
    }
    return false;
}

ResolvedLibrary ResolveLibrary(IFileSystem& fs, ISettingsStore& settings,
                               const std::optional<std::string>& rootOption,
                               const std::string& programFolder)
{
    // A given root wins without any look at the disk, even if it is empty or no folder.
    if (rootOption) {
        return {LibrarySource::RootOption, *rootOption, {}};
    }
    // A copy placed beside Velmora works on that tree, whatever was chosen elsewhere before.
    if (IsVelmoraTree(fs, programFolder)) {
        return {LibrarySource::ProgramFolder, programFolder, {}};
    }
    const std::string remembered = RememberedLibrary(settings);
    if (remembered.empty()) {
        return {};
    }
    // Only existence is tested, not IsVelmoraTree: PickLibrary lets the user take a folder that
    // fails that test, and a stricter check here would reject that choice on the next start. The
    // stored key stays, so a folder that comes back is found again.
    if (!fs.isDirectory(remembered)) {
        return {LibrarySource::None, {}, remembered};
    }
    return {LibrarySource::Remembered, remembered, {}};
}

std::string RememberedLibrary(ISettingsStore& settings)
{
    return Read(settings, texts::kLibraryKey);
}

std::vector<std::string> RecentLibraries(ISettingsStore& settings)
{
    std::vector<std::string> recent;
    for (std::size_t i = 0; i < kRecentLibraryCount; ++i) {
        const std::string folder = Read(settings, RecentKey(i));
        // Empty slots are skipped and the first of equal names keeps its place. Names are compared
        // as exact text, so two spellings of one folder both stay.
        if (!folder.empty() && std::find(recent.begin(), recent.end(), folder) == recent.end()) {
            recent.push_back(folder);
        }
    }
    return recent;
}

std::vector<std::string> RecentLibrariesToOffer(IFileSystem& fs, ISettingsStore& settings,
                                                const std::string& except)
{
    std::vector<std::string> offered;
    for (std::string& folder : RecentLibraries(settings)) {
        // A folder that is missing now is only left out of the offer; its stored slot is
        // untouched.
        if (folder != except && fs.isDirectory(folder)) {
            offered.push_back(std::move(folder));
        }
    }
    return offered;
}

bool RememberLibrary(ISettingsStore& settings, const std::string& folder)
{
    if (folder.empty() || !Utf8::isValid(folder)) {
        return false;
    }
    // The old list must be read before the slots are overwritten. Stored A, B, C with C chosen
    // again becomes C, A, B; a seventh name pushes out the last.
    std::vector<std::string> recent = RecentLibraries(settings);
    recent.erase(std::remove(recent.begin(), recent.end(), folder), recent.end());
    recent.insert(recent.begin(), folder);
    recent.resize(std::min(recent.size(), kRecentLibraryCount));

    bool stored = settings.write(texts::kSettingApplication, texts::kSettingSection,
                                 texts::kLibraryKey, folder);
    // Goes through every slot, not just the filled ones: stored A, A, B with B chosen shrinks to
    // B, A, and the third slot must be blanked or the old B would stay there.
    for (std::size_t i = 0; i < kRecentLibraryCount; ++i) {
        const std::string value = i < recent.size() ? recent[i] : std::string();
        // Keys that were never written stay unwritten.
        if (value.empty() && Read(settings, RecentKey(i)).empty()) {
            continue;
        }
        // The write stands left of && so that an earlier failure does not skip it; false can
        // therefore mean that some keys were stored.
        stored = settings.write(texts::kSettingApplication, texts::kSettingSection, RecentKey(i),
                                value) &&
                 stored;
    }
    return stored;
}

std::optional<std::string> PickLibrary(IFileSystem& fs, IDialogs& dialogs, const std::string& text,
                                       const std::vector<std::string>& recent)
{
    for (;;) {
        std::optional<std::string> folder =
            dialogs.chooseLibrary(text, texts::kChooserTitle, recent);
        if (!folder || folder->empty()) {
            return std::nullopt;
        }
        if (IsVelmoraTree(fs, *folder)) {
            return folder;
        }
        switch (dialogs.askYesNoCancel(texts::NotATree(*folder), texts::kChooserTitle)) {
        case IDialogs::Answer::Yes: return folder;
        // Continues the outer loop, so the chooser opens again with the same text and recent list.
        case IDialogs::Answer::No: continue;
        case IDialogs::Answer::Cancel: return std::nullopt;
        }
    }
}

}  // namespace vmu
