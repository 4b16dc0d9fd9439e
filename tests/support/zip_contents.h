#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vmu::test {

/// One entry of a zip archive as the zip library reads it back.
struct ZipContent {
    std::string name;
    std::string bytes;
    /// The general purpose flags of its central directory record (bit 11: a UTF-8 name).
    std::uint16_t flags = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
};

/// Whether the tests can read archives back (the zip library is there).
bool CanReadZip();
/// The entries of an archive in their order, read with the zip library; nothing when it is no
/// readable archive or an entry fails its check.
std::optional<std::vector<ZipContent>> ReadZip(const std::string& bytes);
/// Unpacks an archive below a folder: folders made, files written; false on any failure.
bool UnpackZip(const std::string& bytes, const std::string& folder);

}  // namespace vmu::test
