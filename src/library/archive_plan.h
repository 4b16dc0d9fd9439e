#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zip_reader.h"

namespace vmu {

/// The bounds an archive has to keep to be unpacked.
struct ArchiveLimits {
    /// The most bytes all entries may unpack to.
    std::uint64_t totalBytes = std::uint64_t{2} << 30;
    /// An entry that unpacks to more than ratioFloor bytes and more than ratio times its
    /// compressed size is taken for a zip bomb: text compresses some 3 to 10 times, and even
    /// a file of one repeated byte that a real module would hold stays far below.
    std::uint64_t ratio = 100;
    std::uint64_t ratioFloor = std::uint64_t{1} << 20;
    /// The most entries an archive may hold.
    std::size_t entries = 50000;
};

/// One file to unpack: the archive's entry and its path, with "/" between the names, relative
/// to the module's folder (for a dictionary, a name in the dictionaries' folder).
struct PlannedFile {
    std::size_t index = 0;
    std::string path;
};

/// What an archive holds and where it goes.
struct ArchivePlan {
    enum class Kind { Module, Commentary, Dictionary };
    Kind kind = Kind::Module;
    /// The module's folder name, or the dictionary's base name.
    std::string name;
    /// The subfolders of a module to make, relative to its folder, each after its parent.
    std::vector<std::string> folders;
    std::vector<PlannedFile> files;
    std::uint64_t totalBytes = 0;
};

/// A plan, or why there is none.
struct ArchiveCheck {
    std::optional<ArchivePlan> plan;
    std::string refusal;
};

/// The name of an entry in UTF-8: as it stands when the archive marks it UTF-8, or when its
/// bytes are UTF-8 all the same (the zip of Linux and other POSIX archivers writes the system's
/// UTF-8 names unmarked); else decoded from code page 866, which Russian archivers write; where
/// that gives characters that do not occur in names (pseudographics, box drawing, some
/// symbols), the archiver wrote code page 1251, the Windows one, and the name is decoded from
/// that.
std::string DecodeEntryName(std::string_view raw, bool utf8);

/// Whether one name (of a file or folder, no separator in it) may stand in the library. The
/// rule is Windows', on every system, since the library is a Windows program's: none of
/// \ / : * ? " < > | or a control character, no trailing dot or space, not a device name
/// (CON, PRN, AUX, NUL, COM1..9, LPT1..9, with any extension), not "." or "..", not empty.
bool NameFitsLibrary(std::string_view name);

/// Checks an archive's entries and plans where they go. archiveName is the archive's file
/// name (for a module whose descriptor stands at the top, the module takes its base name);
/// toReserve names the descriptor "velmora" and puts a dictionary in Dictionaries\Temp.
///
/// The layouts taken: a module with its descriptor at the top, or in one folder NAME/, or in
/// Commentaries/NAME/ (which makes it a commentary, the only place a commentary is told by);
/// a dictionary of NAME.idx, NAME.htm and other files NAME.*, at the top or in one folder.
ArchiveCheck CheckArchiveEntries(const std::vector<ZipEntry>& entries, std::string_view archiveName,
                                 bool toReserve, const ArchiveLimits& limits = {});

}  // namespace vmu
