#include "platform/zip_writer.h"

#include <algorithm>

#ifdef VMU_WITH_ZIP
#include "platform/libzip_calls.h"
#endif

namespace vmu {

#ifdef VMU_WITH_ZIP

namespace {

/// 1980-01-01 00:00 in MS-DOS form, the earliest date a zip entry can carry.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (0U << 9) | (1U << 5) | 1U;
/// The deflate level of every file: zlib's default, the one `zip` uses.
constexpr zip_uint32_t kDeflateLevel = 6;
constexpr zip_uint32_t kFileMode = 0100644;
constexpr zip_uint32_t kFolderMode = 040755;

/// Gives an added entry the fixed date, attributes and compression.
bool FixEntry(zip_t* archive, zip_int64_t index, bool folder)
{
    const auto at = static_cast<zip_uint64_t>(index);
    if (LoadedLibzip().file_set_dostime(archive, at, kDosTime, kDosDate, 0) != 0) {
        return false;
    }
    if (LoadedLibzip().file_set_external_attributes(
            archive, at, 0, ZIP_OPSYS_UNIX, (folder ? kFolderMode : kFileMode) << 16) != 0) {
        return false;
    }
    if (!folder &&
        LoadedLibzip().set_file_compression(archive, at, ZIP_CM_DEFLATE, kDeflateLevel) != 0) {
        return false;
    }
    return true;
}

/// Reads the whole of an archive made in a buffer source.
std::optional<std::string> SourceBytes(zip_source_t* source)
{
    zip_stat_t stat;
    LoadedLibzip().stat_init(&stat);
    if (LoadedLibzip().source_stat(source, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        return std::nullopt;
    }
    if (LoadedLibzip().source_open(source) != 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = LoadedLibzip().source_read(source, bytes.data(), stat.size);
    LoadedLibzip().source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool ZipWritingAvailable()
{
    return Libzip() != nullptr &&
           LoadedLibzip().compression_method_supported(ZIP_CM_DEFLATE, 1) != 0;
}

std::optional<std::string> MakeZipArchive(std::vector<ZipMember> entries)
{
    if (Libzip() == nullptr) {
        return std::nullopt;
    }
    // The library writes nothing for an archive of no entry: the archive is its end record.
    if (entries.empty()) {
        return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    }
    std::sort(entries.begin(), entries.end(),
              [](const ZipMember& a, const ZipMember& b) { return a.name < b.name; });
    zip_error_t error;
    LoadedLibzip().error_init(&error);
    zip_source_t* source = LoadedLibzip().source_buffer_create(nullptr, 0, 0, &error);
    if (source == nullptr) {
        LoadedLibzip().error_fini(&error);
        return std::nullopt;
    }
    // The source outlives the archive that closes into it.
    LoadedLibzip().source_keep(source);
    zip_t* archive = LoadedLibzip().open_from_source(source, ZIP_TRUNCATE, &error);
    LoadedLibzip().error_fini(&error);
    if (archive == nullptr) {
        LoadedLibzip().source_free(source);
        LoadedLibzip().source_free(source);
        return std::nullopt;
    }
    bool added = true;
    for (const ZipMember& entry : entries) {
        zip_int64_t index = -1;
        if (entry.folder) {
            index = LoadedLibzip().dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The bytes stay in the entries until the archive is closed.
            zip_source_t* data =
                LoadedLibzip().source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            if (data != nullptr) {
                index =
                    LoadedLibzip().file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
                if (index < 0) {
                    LoadedLibzip().source_free(data);
                }
            }
        }
        if (index < 0 || !FixEntry(archive, index, entry.folder)) {
            added = false;
            break;
        }
    }
    std::optional<std::string> bytes;
    if (added && LoadedLibzip().close(archive) == 0) {
        bytes = SourceBytes(source);
    } else {
        LoadedLibzip().discard(archive);
    }
    LoadedLibzip().source_free(source);
    return bytes;
}

#else

bool ZipWritingAvailable()
{
    return false;
}

std::optional<std::string> MakeZipArchive(std::vector<ZipMember> /*entries*/)
{
    return std::nullopt;
}

#endif

}  // namespace vmu
