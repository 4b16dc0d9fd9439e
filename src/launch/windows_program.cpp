#include "launch/windows_program.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/i_file_system.h"

namespace vmu {
namespace {

constexpr std::string_view kDosMagic = "MZ";
constexpr std::string_view kPeSignature{"PE\0\0", 4};
/// Where the DOS header keeps the offset of the PE header.
constexpr std::size_t kHeaderOffsetAt = 0x3C;
constexpr std::size_t kDosHeaderSize = kHeaderOffsetAt + 4;
/// Linkers put the PE header within the first few hundred bytes; an offset beyond this bound
/// is taken for no program rather than read far into a file that may be huge.
constexpr std::uint32_t kFarthestHeader = 64 * 1024;

std::uint32_t HeaderOffset(std::string_view start)
{
    std::uint32_t offset = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        offset |= static_cast<std::uint32_t>(static_cast<unsigned char>(start[kHeaderOffsetAt + i]))
                  << (8 * i);
    }
    return offset;
}

}  // namespace

bool StartsAsWindowsProgram(std::string_view start)
{
    if (start.size() < kDosHeaderSize || start.substr(0, kDosMagic.size()) != kDosMagic) {
        return false;
    }
    const std::uint32_t offset = HeaderOffset(start);
    return offset <= kFarthestHeader && start.size() >= offset + kPeSignature.size() &&
           start.substr(offset, kPeSignature.size()) == kPeSignature;
}

bool IsWindowsProgram(IFileSystem& fs, const std::string& path)
{
    // The DOS header first, which says how far the second read has to go.
    const std::optional<FilePrefix> dos = fs.readOrdinaryFilePrefix(path, kDosHeaderSize);
    if (!dos || dos->bytes.size() < kDosHeaderSize ||
        std::string_view(dos->bytes).substr(0, kDosMagic.size()) != kDosMagic) {
        return false;
    }
    const std::uint32_t offset = HeaderOffset(dos->bytes);
    if (offset > kFarthestHeader) {
        return false;
    }
    const std::optional<FilePrefix> start =
        fs.readOrdinaryFilePrefix(path, std::size_t{offset} + kPeSignature.size());
    return start && StartsAsWindowsProgram(start->bytes);
}

}  // namespace vmu
