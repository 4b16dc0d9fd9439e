#pragma once

#include <map>
#include <string>
#include <vector>

namespace vmu::test {

/// A temporary folder tree for one test, removed with the object. Paths are relative to its
/// root and written with "/"; contents are raw bytes.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return m_root; }
    /// The full path of a relative one, with the platform's separator.
    std::string path(const std::string& relative) const;

    /// Writes a file (creating its folders) with the given bytes.
    void file(const std::string& relative, const std::string& bytes) const;
    /// Writes a text file: UTF-8 text converted to code page 1251.
    void text(const std::string& relative, const std::string& utf8) const;
    void dir(const std::string& relative) const;
    /// The bytes of a file; empty when missing.
    std::string read(const std::string& relative) const;
    /// The text of a file, from code page 1251 to UTF-8.
    std::string readText(const std::string& relative) const;
    bool exists(const std::string& relative) const;

    /// Every file below the root ("a/b.txt" -> bytes), for comparing trees before and after.
    std::map<std::string, std::string> snapshot() const;
    /// Names of our temporary files left anywhere in the tree.
    std::vector<std::string> temporaryFiles() const;

private:
    std::string m_root;
};

}  // namespace vmu::test
