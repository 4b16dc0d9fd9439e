#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "library/atomic_replace.h"
#include "platform/i_file_system.h"

namespace vmu {

/// How much of a module's descriptor is read to describe, list, search or edit the module.
/// Real descriptors hold a few kilobytes; one beyond this is read as far as this (its whole
/// lines within it), shown as too large where it would be shown, and never repaired or
/// rewritten from that part.
inline constexpr std::size_t kDescriptorReadLimit = std::size_t{16} << 20;

/// The two routines through which every file of the host's tree is read and written:
/// whole files, code page 1251 on disk, UTF-8 inside.
class TextFiles {
public:
    explicit TextFiles(IFileSystem& fs, std::string root = {},
                       std::size_t descriptorLimit = kDescriptorReadLimit)
        : m_fs(fs), m_root(std::move(root)), m_descriptorLimit(descriptorLimit)
    {
    }

    /// The whole text of an ordinary file; empty text for a missing, hidden or unreadable file,
    /// a folder or an empty path.
    std::string ReadF(const std::string& path) const;
    /// The bytes ReadF reads, as stored (code page 1251), for readers that look only for
    /// ASCII and need not convert.
    std::string ReadBytes(const std::string& path) const;

    /// At most maxBytes from the start of the file ReadBytes reads, as stored, and the file's
    /// length; nothing where ReadBytes gives empty text for want of a file.
    std::optional<FilePrefix> ReadBytesPrefix(const std::string& path, std::size_t maxBytes) const;

    /// The text of a module's descriptor as far as the descriptor limit, in whole lines: the
    /// whole text of a file within the limit (as ReadF reads it), else its start up to the
    /// last line break within the limit, and cut is set. Never more than the limit is read.
    std::string ReadDescriptorText(const std::string& path, bool* cut = nullptr) const;
    /// ReadDescriptorText in the bytes as stored.
    std::string ReadDescriptorBytes(const std::string& path, bool* cut = nullptr) const;
    /// ReadDescriptorBytes into a buffer kept from one descriptor to the next: the bytes are
    /// the buffer's first length ones (cut() when the file goes on beyond them), with the
    /// stamp of the file where the file system gives one. Nothing where ReadDescriptorBytes
    /// gives empty text for want of a file.
    std::optional<FileRead> ReadDescriptorInto(const std::string& path, ReadBuffer& buffer) const;

    /// The text of a descriptor that is about to be rewritten from it: empty text for a missing
    /// file, nothing for one that is there (or hidden, or a folder) but cannot be read, or is
    /// longer than the descriptor limit, which must then be left alone rather than replaced by
    /// what was made from empty text or from its start.
    std::optional<std::string> ReadForRewrite(const std::string& path) const;

    /// Replaces the file with the text, byte for byte (nothing is appended), atomically.
    /// True when the file now holds the text; on failure the old file stays whole.
    bool RecordF(const std::string& Fl, const std::string& dt) const;

    IFileSystem& fileSystem() const { return m_fs; }
    /// The library whose files these are (whose lock a change takes); empty for loose files.
    const std::string& root() const { return m_root; }
    /// Another library's files from now on.
    void setRoot(std::string root) { m_root = std::move(root); }

    /// How much of a descriptor is read (kDescriptorReadLimit unless a test sets less).
    std::size_t descriptorLimit() const { return m_descriptorLimit; }
    void setDescriptorLimit(std::size_t bytes) { m_descriptorLimit = bytes; }

private:
    IFileSystem& m_fs;
    std::string m_root;
    std::size_t m_descriptorLimit;
};

/// RecordF for a file of code page bytes given in pieces (the contents page), written as they
/// come and never held whole: the file is replaced atomically at the commit, and kept as it
/// was on any failure or without a commit. Inside an operation that can be undone the old
/// bytes are kept first and the new ones noted at the commit, as RecordF notes them.
class PieceRecord {
public:
    PieceRecord(const TextFiles& files, std::string path);
    PieceRecord(const PieceRecord&) = delete;
    PieceRecord& operator=(const PieceRecord&) = delete;

    /// Appends bytes as stored (nothing is converted); false once any step has failed.
    bool append(std::string_view bytes);
    /// True when the file now holds every piece; on failure the old file stays whole.
    bool commit();

private:
    const TextFiles& m_files;
    std::string m_path;
    AtomicFileWriter m_writer;
    bool m_journal = false;
    std::optional<std::string> m_old;
    /// The new bytes, kept only for the undo journal.
    std::string m_kept;
};

}  // namespace vmu
