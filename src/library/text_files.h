#pragma once

#include <optional>
#include <string>

namespace vmu {

class IFileSystem;

/// The two routines through which every file of the host's tree is read and written:
/// whole files, code page 1251 on disk, UTF-8 inside.
class TextFiles {
public:
    explicit TextFiles(IFileSystem& fs, std::string root = {}) : m_fs(fs), m_root(std::move(root))
    {
    }

    /// The whole text of an ordinary file; empty text for a missing, hidden or unreadable file,
    /// a folder or an empty path.
    std::string ReadF(const std::string& path) const;
    /// The bytes ReadF reads, as stored (code page 1251), for readers that look only for
    /// ASCII and need not convert.
    std::string ReadBytes(const std::string& path) const;

    /// The text of a file that is about to be rewritten from it: empty text for a missing file,
    /// nothing for one that is there (or hidden, or a folder) but cannot be read, which must
    /// then be left alone rather than replaced by what was made from empty text.
    std::optional<std::string> ReadForRewrite(const std::string& path) const;

    /// Replaces the file with the text, byte for byte (nothing is appended), atomically.
    /// True when the file now holds the text; on failure the old file stays whole.
    bool RecordF(const std::string& Fl, const std::string& dt) const;

    IFileSystem& fileSystem() const { return m_fs; }
    /// The library whose files these are (whose lock a change takes); empty for loose files.
    const std::string& root() const { return m_root; }

private:
    IFileSystem& m_fs;
    std::string m_root;
};

}  // namespace vmu
