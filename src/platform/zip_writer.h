#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vmu {

/// One entry of an archive being made: its name inside the archive (UTF-8, "/" between the
/// parts, a folder's name ending in "/") and, for a file, its bytes.
struct ZipMember {
    std::string name;
    std::string bytes;
    bool folder = false;
};

/// Whether this build can make zip archives; a build without the zip library cannot.
bool ZipWritingAvailable();

/// The bytes of a zip archive of the entries, made so that the same entries always give the
/// same bytes: the entries in the order of their names (bytewise), every one dated 1980-01-01
/// 00:00, with the same attributes (a file 0644, a folder 0755), the UTF-8 flag on every
/// name, the files deflated at one fixed level. Nothing when the archive cannot be made (or
/// the build cannot make archives).
std::optional<std::string> MakeZipArchive(std::vector<ZipMember> entries);

}  // namespace vmu
