#include "library/text_files.h"

#include <string_view>
#include <utility>

#include "library/atomic_replace.h"
#include "library/change_journal.h"
#include "library/code_page_1251.h"
#include "platform/i_file_system.h"

namespace vmu {

std::string TextFiles::ReadF(const std::string& path) const
{
    return CodePage1251::decode(ReadBytes(path));
}

std::string TextFiles::ReadBytes(const std::string& path) const
{
    if (path.empty()) {
        return {};
    }
    std::optional<std::string> bytes = m_fs.readOrdinaryFile(path);
    return bytes ? std::move(*bytes) : std::string{};
}

std::optional<FilePrefix> TextFiles::ReadBytesPrefix(const std::string& path,
                                                     std::size_t maxBytes) const
{
    if (path.empty()) {
        return std::nullopt;
    }
    return m_fs.readOrdinaryFilePrefix(path, maxBytes);
}

std::string TextFiles::ReadDescriptorBytes(const std::string& path, bool* cut) const
{
    if (cut != nullptr) {
        *cut = false;
    }
    std::optional<FilePrefix> prefix = ReadBytesPrefix(path, m_descriptorLimit);
    if (!prefix) {
        return {};
    }
    if (prefix->cut()) {
        // A line cut in the middle would be read as a whole one, with a shortened value.
        const std::size_t lastBreak = prefix->bytes.rfind("\r\n");
        prefix->bytes.resize(lastBreak == std::string::npos ? 0 : lastBreak + 2);
        if (cut != nullptr) {
            *cut = true;
        }
    }
    return std::move(prefix->bytes);
}

std::optional<FileRead> TextFiles::ReadDescriptorInto(const std::string& path,
                                                      ReadBuffer& buffer) const
{
    if (path.empty()) {
        return std::nullopt;
    }
    std::optional<FileRead> read = m_fs.readOrdinaryFileInto(path, m_descriptorLimit, buffer);
    if (read && read->cut()) {
        // As ReadDescriptorBytes: as far as the last whole line.
        const std::string_view bytes(buffer.data(), read->length);
        const std::size_t lastBreak = bytes.rfind("\r\n");
        read->length = lastBreak == std::string_view::npos ? 0 : lastBreak + 2;
    }
    return read;
}

std::string TextFiles::ReadDescriptorText(const std::string& path, bool* cut) const
{
    return CodePage1251::decode(ReadDescriptorBytes(path, cut));
}

std::optional<std::string> TextFiles::ReadForRewrite(const std::string& path) const
{
    if (path.empty() || m_fs.isDirectory(path)) {
        return std::nullopt;
    }
    if (!m_fs.isFile(path)) {
        // A file that a directory search does not show still carries attributes.
        if (m_fs.attributes(path) != 0) {
            return std::nullopt;
        }
        return std::string{};
    }
    // Read no further than the limit: a file beyond it is not rewritten at all.
    const std::optional<FilePrefix> bytes = m_fs.readOrdinaryFilePrefix(path, m_descriptorLimit);
    if (!bytes || bytes->cut()) {
        return std::nullopt;
    }
    return CodePage1251::decode(bytes->bytes);
}

bool TextFiles::RecordF(const std::string& Fl, const std::string& dt) const
{
    if (Fl.empty()) {
        return false;
    }
    const std::string bytes = CodePage1251::encode(dt);
    if (!JournalScopeOpen(m_root)) {
        return ReplaceFileAtomically(m_fs, Fl, bytes);
    }
    // Within an operation that can be undone the old bytes are kept first; a file that is
    // there but cannot be read makes the operation one that cannot be undone.
    std::optional<std::string> old;
    if (m_fs.isFile(Fl) || m_fs.attributes(Fl) != 0) {
        old = m_fs.readFile(Fl);
        if (!old) {
            JournalNotKept(m_root);
        }
    }
    if (!ReplaceFileAtomically(m_fs, Fl, bytes)) {
        return false;
    }
    JournalRewrite(m_root, Fl, old, bytes);
    return true;
}

PieceRecord::PieceRecord(const TextFiles& files, std::string path)
    : m_files(files), m_path(std::move(path)), m_writer(files.fileSystem(), m_path)
{
    if (m_path.empty() || !JournalScopeOpen(files.root())) {
        return;
    }
    m_journal = true;
    IFileSystem& fs = files.fileSystem();
    if (fs.isFile(m_path) || fs.attributes(m_path) != 0) {
        m_old = fs.readFile(m_path);
        if (!m_old) {
            JournalNotKept(files.root());
        }
    }
}

bool PieceRecord::append(std::string_view bytes)
{
    if (m_journal) {
        m_kept.append(bytes);
    }
    return m_writer.append(bytes);
}

bool PieceRecord::commit()
{
    if (m_path.empty() || !m_writer.commit()) {
        return false;
    }
    if (m_journal) {
        JournalRewrite(m_files.root(), m_path, m_old, m_kept);
    }
    return true;
}

}  // namespace vmu
