#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vmu {

class IDialogs;
class IFileSystem;
class ISettingsStore;

/// Whether a folder holds a Velmora library: it has a "Dictionaries" or "Commentaries" folder,
/// a "categories.lst", the host's program "Velmora.exe" (any letter case), or a subfolder
/// holding a module descriptor ("velmora.ini" or "velmora").
bool IsVelmoraTree(IFileSystem& fs, const std::string& folder);

/// Where the library a run works on came from.
enum class LibrarySource {
    RootOption,     ///< --root DIR
    ProgramFolder,  ///< the program's own folder, which is a Velmora tree
    Remembered,     ///< the library the user chose last time
    None,           ///< none: the window asks, the command line refuses
};

struct ResolvedLibrary {
    LibrarySource source = LibrarySource::None;
    /// The folder; empty for None.
    std::string folder;
    /// With None: the remembered library that is no longer a folder, if there was one.
    std::string rememberedGone;
};

/// The library of a run, in this order: --root as given; the program's folder when it is a
/// Velmora tree; the remembered library while it is still a folder; none.
ResolvedLibrary ResolveLibrary(IFileSystem& fs, ISettingsStore& settings,
                               const std::optional<std::string>& rootOption,
                               const std::string& programFolder);

/// How many libraries the recent list keeps.
inline constexpr std::size_t kRecentLibraryCount = 6;

/// The library the user chose last; empty when none is stored.
std::string RememberedLibrary(ISettingsStore& settings);

/// The recent libraries, the latest first, without repeats.
std::vector<std::string> RecentLibraries(ISettingsStore& settings);

/// The recent libraries that are still folders, the latest first, leaving out `except` (the
/// library open now, when there is one): those a chooser offers.
std::vector<std::string> RecentLibrariesToOffer(IFileSystem& fs, ISettingsStore& settings,
                                                const std::string& except = {});

/// Stores the folder as the remembered library and puts it at the head of the recent list.
/// A name that is not UTF-8 (possible on POSIX) cannot be stored faithfully and is not stored.
/// False when it was not stored.
bool RememberLibrary(ISettingsStore& settings, const std::string& folder);

/// Asks for a library with the chooser, which offers the recent ones and a folder chooser. A
/// folder that is not a Velmora tree is explained, and may be taken all the same or another
/// one chosen. Nothing when the user cancels.
std::optional<std::string> PickLibrary(IFileSystem& fs, IDialogs& dialogs, const std::string& text,
                                       const std::vector<std::string>& recent);

}  // namespace vmu
