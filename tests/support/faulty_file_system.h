#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/real_file_system.h"

namespace vmu::test {

/// The real file system with faults injected on request: the Nth operation of a kind fails,
/// or every operation of a kind on paths that hold a given text. Counts every operation.
class FaultyFileSystem final : public IFileSystem {
public:
    enum class Op { Read, Write, Flush, Rename, Copy, Remove, List };
    static constexpr std::size_t kOps = 7;
    static constexpr std::array<Op, kOps> kAllOps{Op::Read, Op::Write,  Op::Flush, Op::Rename,
                                                  Op::Copy, Op::Remove, Op::List};
    /// The name of a kind, for test names and messages.
    static const char* name(Op op);

    /// The nth call (1 = the next one) of the kind fails; 0 clears it.
    void failNth(Op op, int n);
    /// Every call of the kind on a path that contains the text fails.
    void failPathsContaining(Op op, const std::string& part);
    void clearFaults();

    /// Runs before every operation (with its kind and path), to play another program that
    /// acts at that very moment.
    std::function<void(Op, const std::string&)> meanwhile;

    int count(Op op) const { return m_counts[static_cast<std::size_t>(op)]; }
    int failures() const { return m_failures; }
    /// The calls made to fail, one line each ("Rename a -> b"), for test messages.
    const std::string& failureLog() const { return m_failureLog; }

    bool isFile(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    std::uint32_t attributes(const std::string& path) override;
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& suffix) override;
    std::vector<std::string> listSubfolders(const std::string& folder) override;
    std::optional<std::string> readFile(const std::string& path) override;
    /// A read like readFile: counted, and failed on request.
    std::optional<FilePrefix> readOrdinaryFilePrefix(const std::string& path,
                                                     std::size_t maxBytes) override;
    /// Gives the real file system's stamps, and its reads into a buffer with them (counted
    /// and failed as reads), so that a window caches what it learns of descriptors.
    bool stamps = false;
    std::optional<FileRead> readOrdinaryFileInto(const std::string& path, std::size_t maxBytes,
                                                 ReadBuffer& buffer) override;
    std::optional<FileStamp> stamp(const std::string& path) override;
    /// The most bytes any read gave, whole or in part.
    std::size_t largestRead() const { return m_largestRead; }
    bool writeFile(const std::string& path, const std::string& bytes) override;
    bool flushFile(const std::string& path) override;
    bool renameFile(const std::string& from, const std::string& to) override;
    bool copyFile(const std::string& from, const std::string& to) override;
    bool removeFile(const std::string& path) override;
    /// Counted and failed as a write.
    bool createFolder(const std::string& path) override;
    /// Counted and failed as a removal.
    bool removeFolder(const std::string& path) override;
    /// Counted and failed as a removal.
    bool removeFolderTree(const std::string& path) override;
    /// Counted and failed as a rename.
    bool renameFolder(const std::string& from, const std::string& to) override;
    bool keepModeOf(const std::string& model, const std::string& path) override
    {
        return m_real.keepModeOf(model, path);
    }
    void removeStaleTemporaries(const std::string& folder) override
    {
        m_real.removeStaleTemporaries(folder);
    }
    bool lockLibrary(const std::string& root, int waitMs) override
    {
        return m_real.lockLibrary(root, waitMs);
    }
    void unlockLibrary(const std::string& root) override { m_real.unlockLibrary(root); }
    void noteTemporary(const std::string& temporary, const std::string& restoreTo) override
    {
        m_real.noteTemporary(temporary, restoreTo);
    }
    bool commitRenames(const std::vector<std::pair<std::string, std::string>>& renames) override
    {
        return m_real.commitRenames(renames);
    }

private:
    /// Counts the call and tells whether it is to fail.
    bool fails(Op op, const std::string& path, const std::string& other = {});

    RealFileSystem m_real;
    std::array<int, kOps> m_counts{};
    std::array<int, kOps> m_failAt{};
    std::array<std::vector<std::string>, kOps> m_failParts;
    int m_failures = 0;
    std::size_t m_largestRead = 0;
    std::string m_failureLog;
};

}  // namespace vmu::test
