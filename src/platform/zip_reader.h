#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vmu {

/// One entry of a zip archive as its central directory describes it.
struct ZipEntry {
    /// The name's bytes as stored, in whatever encoding the archiver used.
    std::string rawName;
    /// Whether the archive marks the name as UTF-8.
    bool utf8 = false;
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    /// The compression method (0 stored, 8 deflate…).
    std::uint16_t method = 0;
    bool encrypted = false;
    /// A symbolic link (a Unix mode of S_IFLNK in the external attributes).
    bool symlink = false;
    std::uint32_t crc = 0;
};

/// A zip archive open for reading.
class IZipArchive {
public:
    virtual ~IZipArchive() = default;
    /// The entries, in the order of the central directory.
    virtual const std::vector<ZipEntry>& entries() const = 0;
    /// The unpacked bytes of an entry, checked against its CRC and size; nothing when the
    /// entry cannot be read or is damaged.
    virtual std::optional<std::string> read(std::size_t index) = 0;
};

/// Whether this build can read zip archives at all.
bool ZipArchivesSupported();

/// Opens the archive at path (UTF-8); nothing when it is not a readable zip archive or the
/// build cannot read archives.
std::unique_ptr<IZipArchive> OpenZipArchive(const std::string& path);

}  // namespace vmu
