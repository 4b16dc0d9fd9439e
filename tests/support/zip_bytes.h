#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vmu::test {

/// One entry of an archive that a test writes byte for byte: the archive layouts no archiver
/// would make (a wrong CRC, a symbolic link, "../x", a name in code page 866) as easily as the
/// ordinary ones. Entries are stored, not compressed.
struct ZipBytesEntry {
    /// The name's bytes as they go into the archive.
    std::string name;
    std::string data;
    /// Sets the archive's UTF-8 flag for the name.
    bool utf8 = true;
    /// A Unix symbolic link to data.
    bool symlink = false;
    /// Marked as encrypted (the data stays as it is).
    bool encrypted = false;
    /// Stores a CRC that does not match the data.
    bool wrongCrc = false;
};

/// The bytes of a zip archive of the entries.
std::string ZipBytes(const std::vector<ZipBytesEntry>& entries);

/// The CRC-32 of the bytes, as zip archives carry it.
std::uint32_t ZipCrc(const std::string& bytes);

}  // namespace vmu::test
