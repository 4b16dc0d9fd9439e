/*
 * Opens a zip archive through libzip, describes its entries once, and unpacks single entries into
 * memory on request. OpenZipArchive hands out an archive only after describe() has filled the
 * entry list, and read() relies on that list for the index range and the expected size. Built
 * without VMU_WITH_ZIP, it reports no support and opens nothing.
 */
#include "platform/zip_reader.h"

#ifdef VMU_WITH_ZIP
#include "platform/libzip_calls.h"
#endif

namespace vmu {

#ifdef VMU_WITH_ZIP
namespace {

constexpr std::uint32_t kFileTypeMask = 0170000;
constexpr std::uint32_t kSymlinkType = 0120000;

class LibzipArchive final : public IZipArchive {
public:
    // Takes ownership of the handle; copying is deleted because two owners would discard it twice.
    explicit LibzipArchive(zip_t* archive) : m_archive(archive) {}
    ~LibzipArchive() override { LoadedLibzip().discard(m_archive); }
    LibzipArchive(const LibzipArchive&) = delete;
    LibzipArchive& operator=(const LibzipArchive&) = delete;

    /// Reads the central directory; false when an entry cannot be described.
    bool describe()
    {
        const zip_int64_t count = LoadedLibzip().get_num_entries(m_archive, 0);
        if (count < 0) {
            return false;
        }
        m_entries.reserve(static_cast<std::size_t>(count));
        for (zip_int64_t i = 0; i < count; ++i) {
            const auto index = static_cast<zip_uint64_t>(i);
            zip_stat_t stat;
            LoadedLibzip().stat_init(&stat);
            // The raw flag keeps libzip from decoding the name, so rawName holds the stored bytes.
            if (LoadedLibzip().stat_index(m_archive, index, ZIP_FL_ENC_RAW, &stat) != 0 ||
                stat.name == nullptr) {
                return false;
            }
            ZipEntry entry;
            entry.rawName = stat.name;
            // The strict reading decodes a name from CP437 unless the UTF-8 flag is set, so it
            // gives the raw bytes back exactly when the flag is set (or the name is ASCII,
            // which reads the same either way).
            const char* strict = LoadedLibzip().get_name(m_archive, index, ZIP_FL_ENC_STRICT);
            entry.utf8 = strict != nullptr && entry.rawName == strict;
            // A field counts only when its valid bit is set. An unstated size becomes 0, and
            // read() then accepts the entry only if it unpacks to nothing.
            entry.size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
            entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
            entry.method = static_cast<std::uint16_t>(stat.comp_method);
            entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
                              stat.encryption_method != ZIP_EM_NONE;
            entry.crc = (stat.valid & ZIP_STAT_CRC) != 0 ? stat.crc : 0;
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            if (LoadedLibzip().file_get_external_attributes(m_archive, index, 0, &system,
                                                            &attributes) == 0 &&
                system == ZIP_OPSYS_UNIX) {
                // The Unix mode sits in the upper 16 bits: a mode of 0120777 masked with 0170000
                // leaves 0120000, a link. Entries from other systems keep symlink false, as their
                // attributes hold no such mode.
                entry.symlink = ((attributes >> 16) & kFileTypeMask) == kSymlinkType;
            }
            m_entries.push_back(std::move(entry));
        }
        return true;
    }

    const std::vector<ZipEntry>& entries() const override { return m_entries; }

    std::optional<std::string> read(std::size_t index) override
    {
        if (index >= m_entries.size()) {
            return std::nullopt;
        }
        const std::uint64_t expected = m_entries[index].size;
        zip_file_t* file = LoadedLibzip().fopen_index(m_archive, index, 0);
        if (file == nullptr) {
            return std::nullopt;
        }
        std::string bytes;
        bytes.resize(static_cast<std::size_t>(expected));
        std::size_t done = 0;
        bool ok = true;
        // Read until the end, one byte past the stated size at most: libzip checks the CRC
        // when it reaches the end, and an entry longer than it says is damaged.
        for (;;) {
            // For a stated size of 5, the sixth byte is asked for here and must give 0. A result
            // of 1 means the entry is too long, a negative one a read or CRC error. An empty entry
            // comes here at once.
            if (done == bytes.size()) {
                char extra = 0;
                const zip_int64_t n = LoadedLibzip().fread(file, &extra, 1);
                ok = n == 0;
                break;
            }
            const zip_int64_t n =
                LoadedLibzip().fread(file, bytes.data() + done, bytes.size() - done);
            // Zero here means the data ended before the stated size, so a short entry fails like a
            // read error.
            if (n <= 0) {
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // Closing comes before the result is judged, so the handle is released on failure too.
        if (LoadedLibzip().fclose(file) != 0) {
            ok = false;
        }
        if (!ok) {
            return std::nullopt;
        }
        return bytes;
    }

private:
    zip_t* m_archive;
    // Holds one element per libzip index, in the same order, so read() can use one index for both.
    std::vector<ZipEntry> m_entries;
};

}  // namespace

bool ZipArchivesSupported()
{
    return Libzip() != nullptr;
}

std::unique_ptr<IZipArchive> OpenZipArchive(const std::string& path)
{
    if (Libzip() == nullptr) {
        return nullptr;
    }
    int error = 0;
    // ZIP_CHECKCONS makes libzip refuse an archive whose headers disagree with its central
    // directory.
    zip_t* archive = LoadedLibzip().open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        return nullptr;
    }
    // Ownership passes to the object before describe() runs, so a failure there still discards the
    // handle.
    auto opened = std::make_unique<LibzipArchive>(archive);
    if (!opened->describe()) {
        return nullptr;
    }
    return opened;
}

#else

bool ZipArchivesSupported()
{
    return false;
}

std::unique_ptr<IZipArchive> OpenZipArchive(const std::string& /*path*/)
{
    return nullptr;
}

#endif

}  // namespace vmu
