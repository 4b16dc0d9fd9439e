/*
 * Builds a throwaway folder tree on the real disk and reads it back for tests. The constructor
 * makes a unique root, the other methods resolve their relative paths against it, and the
 * destructor deletes it. Paths are held as UTF-8 strings and converted at the file system calls,
 * while text contents pass through code page 1251 on their way in and out.
 */
#include "support/temp_tree.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "library/atomic_replace.h"
#include "library/change_journal.h"
#include "library/code_page_1251.h"

namespace fs = std::filesystem;

namespace vmu::test {
namespace {

// Goes through char8_t so that the bytes are taken as UTF-8 whatever the platform's narrow
// encoding is.
fs::path u8(const std::string& text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string fromPath(const fs::path& p)
{
    // The generic form has "/" separators on every platform, so snapshot keys can be written the
    // same way in all tests.
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

}  // namespace

TempTree::TempTree()
{
    static std::atomic<int> counter{0};
    std::random_device random;
    // The counter separates trees within one process, the random number those of processes running
    // side by side. The first tree's name ends in "-1".
    const fs::path base = fs::temp_directory_path() / ("vmu-test-" + std::to_string(random()) +
                                                       "-" + std::to_string(++counter));
    fs::create_directories(base);
    m_root = fromPath(base);
#ifdef _WIN32
    for (char& c : m_root) {
        if (c == '/') c = '\\';
    }
#endif
}

TempTree::~TempTree()
{
    // The removals report into this instead of throwing, as an exception leaving a destructor
    // would end the test program.
    std::error_code error;
    // The undo journal the tree's changes left in the data folder goes with it.
    if (const std::string journal = JournalPath(m_root); !journal.empty()) {
        fs::remove(u8(journal), error);
    }
    fs::remove_all(u8(m_root), error);
}

std::string TempTree::path(const std::string& relative) const
{
    std::string p = m_root + "/" + relative;
#ifdef _WIN32
    for (char& c : p) {
        if (c == '/') c = '\\';
    }
#endif
    return p;
}

void TempTree::file(const std::string& relative, const std::string& bytes) const
{
    const fs::path p = u8(path(relative));
    fs::create_directories(p.parent_path());
    // Binary mode keeps line ends as given, and an existing file is replaced, not appended to.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempTree::text(const std::string& relative, const std::string& utf8) const
{
    file(relative, CodePage1251::encode(utf8));
}

void TempTree::dir(const std::string& relative) const
{
    fs::create_directories(u8(path(relative)));
}

std::string TempTree::read(const std::string& relative) const
{
    std::ifstream in(u8(path(relative)), std::ios::binary);
    std::ostringstream bytes;
    // With a missing file nothing is inserted, so the result is empty, just as for an empty file;
    // exists() tells the two apart.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempTree::readText(const std::string& relative) const
{
    return CodePage1251::decode(read(relative));
}

bool TempTree::exists(const std::string& relative) const
{
    std::error_code error;
    return fs::exists(u8(path(relative)), error);
}

std::map<std::string, std::string> TempTree::snapshot() const
{
    std::map<std::string, std::string> files;
    std::error_code error;
    // If the root can't be opened, the iterator starts at its end and the snapshot is empty.
    for (const auto& entry : fs::recursive_directory_iterator(u8(m_root), error)) {
        if (entry.is_regular_file()) {
            const std::string relative = fromPath(entry.path().lexically_relative(u8(m_root)));
            files[relative] = read(relative);
        } else if (entry.is_directory()) {
            // Folders are entered with a trailing "/" and no bytes, so a comparison also notices
            // an empty folder that appeared or vanished: "a/" differs from an empty file "a".
            files[fromPath(entry.path().lexically_relative(u8(m_root))) + "/"] = "";
        }
    }
    return files;
}

std::vector<std::string> TempTree::temporaryFiles() const
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(u8(m_root), error)) {
        const std::string name = fromPath(entry.path().filename());
        // The bare name is tested, but the path relative to the root is returned, so a failed test
        // shows where the leftover lies. Folders are tested as well as files.
        if (IsTemporaryName(name)) {
            names.push_back(fromPath(entry.path().lexically_relative(u8(m_root))));
        }
    }
    return names;
}

}  // namespace vmu::test
