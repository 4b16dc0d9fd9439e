/*
 * Reads an archive held in memory back through libzip and, on request, unpacks it to disk. ReadZip
 * takes names and data from the library, but flags, times and dates from the raw central
 * directory, which CentralRecords walks by itself; the two are joined by position. UnpackZip
 * builds on ReadZip. In a build without VMU_WITH_ZIP, ReadZip yields nothing, so UnpackZip returns
 * false, and CanReadZip lets a test find that out beforehand.
 */
#include "support/zip_contents.h"

#include <filesystem>
#include <fstream>

#ifdef VMU_WITH_ZIP
#include <zip.h>
#endif

namespace vmu::test {

#ifdef VMU_WITH_ZIP

namespace {

/// The little-endian 16-bit number at an offset.
std::uint16_t At16(const std::string& bytes, std::size_t at)
{
    // The caller makes sure that both bytes exist. The casts matter where char is signed: FF 01
    // must give 0x01FF, but a sign-extended FF would set all the higher bits.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

/// The flags and dates of the central directory's records, in their order.
std::vector<ZipContent> CentralRecords(const std::string& bytes)
{
    std::vector<ZipContent> records;
    // The end record comes last in an archive, so the search runs from the back. Its fixed part is
    // 22 bytes long; if that does not fit, no records are returned.
    const std::size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos || end + 22 > bytes.size()) {
        return records;
    }
    std::size_t at = static_cast<std::size_t>(At16(bytes, end + 16)) |
                     (static_cast<std::size_t>(At16(bytes, end + 18)) << 16);
    // The walk stops at the first place without a record signature, or where the 46 fixed bytes no
    // longer fit.
    while (at + 46 <= bytes.size() && bytes.compare(at, 4, std::string("PK\x01\x02", 4)) == 0) {
        ZipContent record;
        record.flags = At16(bytes, at + 8);
        record.dosTime = At16(bytes, at + 12);
        record.dosDate = At16(bytes, at + 14);
        records.push_back(record);
        // The name, extra field and comment follow the fixed part, with their lengths stored in
        // it. A record with a 5-byte name and neither of the others is 51 bytes long.
        at += 46 + At16(bytes, at + 28) + At16(bytes, at + 30) + At16(bytes, at + 32);
    }
    return records;
}

}  // namespace

bool CanReadZip()
{
    return true;
}

std::optional<std::vector<ZipContent>> ReadZip(const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The source refers to the caller's bytes without owning them (the 0), so they must stay
    // unchanged until the archive is discarded.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source != nullptr
                         ? zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &error)
                         : nullptr;
    zip_error_fini(&error);
    if (archive == nullptr) {
        if (source != nullptr) {
            // An opened archive takes over the source; after a failed opening it is still ours to
            // free.
            zip_source_free(source);
        }
        return std::nullopt;
    }
    std::vector<ZipContent> records = CentralRecords(bytes);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::optional<std::vector<ZipContent>> entries;
    // Records are matched to entries by index, so differing counts give nothing rather than flags
    // and dates of the wrong entry.
    if (count >= 0 && records.size() == static_cast<std::size_t>(count)) {
        entries.emplace();
        for (zip_int64_t i = 0; i < count && entries; ++i) {
            const auto index = static_cast<zip_uint64_t>(i);
            zip_stat_t stat;
            zip_file_t* file = nullptr;
            if (zip_stat_index(archive, index, 0, &stat) != 0 ||
                (file = zip_fopen_index(archive, index, 0)) == nullptr) {
                entries.reset();
                break;
            }
            ZipContent content = records[index];
            content.name = stat.name;
            content.bytes.resize(static_cast<std::size_t>(stat.size));
            const zip_int64_t read = zip_fread(file, content.bytes.data(), stat.size);
            zip_fclose(file);
            // A short read drops the whole result, so a caller never sees a partly read archive.
            if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
                entries.reset();
                break;
            }
            entries->push_back(std::move(content));
        }
    }
    // Closes the archive without writing anything and frees its source too.
    zip_discard(archive);
    return entries;
}

#else

bool CanReadZip()
{
    return false;
}

std::optional<std::vector<ZipContent>> ReadZip(const std::string&)
{
    return std::nullopt;
}

#endif

bool UnpackZip(const std::string& bytes, const std::string& folder)
{
    const std::optional<std::vector<ZipContent>> entries = ReadZip(bytes);
    if (!entries) {
        return false;
    }
    namespace fs = std::filesystem;
    for (const ZipContent& entry : *entries) {
        // Names are taken as UTF-8 through char8_t, so that the result does not depend on the
        // platform's narrow encoding.
        const fs::path path =
            fs::path(folder) /
            fs::path(std::u8string(reinterpret_cast<const char8_t*>(entry.name.data()),
                                   entry.name.size()));
        std::error_code error;
        // A name ending in a slash, such as "a/b/", stands for a folder and has no data to write.
        if (!entry.name.empty() && entry.name.back() == '/') {
            fs::create_directories(path, error);
            continue;
        }
        // An archive may list "a/b.txt" without an entry for "a/", so the parent is made here. If
        // that fails, opening the file fails as well and the check below reports it.
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(entry.bytes.data(), static_cast<std::streamsize>(entry.bytes.size()));
        if (!out) {
            return false;
        }
    }
    return true;
}

}  // namespace vmu::test
