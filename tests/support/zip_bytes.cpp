/*
 * Assembles a zip archive in memory field by field, so that a test can give an entry flags or a
 * checksum that do not fit its data. Each entry's local header, name and data go straight to the
 * output, while its central directory record is gathered in a second string. That directory and
 * the end record follow after the last entry. Numbers pass through put16 and put32, which write
 * the low byte first, as the format demands.
 */
#include "support/zip_bytes.h"

#include <array>

namespace vmu::test {
namespace {

// Higher bits are cut off without notice: 0x12345 is written as 45 23.
void put16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t v)
{
    // The low half goes first, so the signature 0x04034b50 comes out as 50 4B 03 04, "PK" and two
    // more bytes.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::uint32_t ZipCrc(const std::string& bytes)
{
    // The table is built once, on the first call. Each value is the result of shifting one byte
    // through the reflected CRC-32 polynomial bit by bit.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFU;
    for (const char ch : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    }
    // The final inversion undoes the starting value when there are no bytes, so empty data has the
    // CRC 0.
    return crc ^ 0xFFFFFFFFU;
}

std::string ZipBytes(const std::vector<ZipBytesEntry>& entries)
{
    std::string out;
    std::string central;
    for (const ZipBytesEntry& e : entries) {
        // Must be taken before the header is appended, because the directory record points to the
        // header's first byte.
        const auto offset = static_cast<std::uint32_t>(out.size());
        // Flipping one bit is sure to give a value other than the right one.
        const std::uint32_t crc = ZipCrc(e.data) ^ (e.wrongCrc ? 1U : 0U);
        const std::uint32_t flags = (e.utf8 ? 0x0800U : 0U) | (e.encrypted ? 1U : 0U);
        const auto size = static_cast<std::uint32_t>(e.data.size());
        const auto nameLength = static_cast<std::uint32_t>(e.name.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, flags);
        put16(out, 0);  // stored
        put16(out, 0);
        put16(out, 0x21);  // 1980-01-01
        put32(out, crc);
        put32(out, size);
        put32(out, size);
        put16(out, nameLength);
        put16(out, 0);
        out += e.name;
        out += e.data;

        put32(central, 0x02014b50);
        put16(central, (3U << 8) | 20U);  // made on Unix
        put16(central, 20);
        put16(central, flags);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, nameLength);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // The mode goes in the upper half of the external attributes, where readers look for it
        // when the record says it was made on Unix. The octal 0120777 is a symbolic link, 0100644
        // an ordinary file.
        const std::uint32_t mode = e.symlink ? 0120777U : 0100644U;
        put32(central, mode << 16);
        put32(central, offset);
        central += e.name;
    }
    const auto centralOffset = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

}  // namespace vmu::test
