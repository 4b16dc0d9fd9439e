/*
 * Generates sample libraries in temporary folders and checks what lands on disk. write() runs the
 * generator, readTree() loads the result into a map from relative path to bytes, and most checks
 * then work on that map. Tests that need options of their own write their own library; those of
 * SampleLibraryTree share one that is built once for the suite, so they must not change it. File
 * contents are decoded from code page 1251 before they are compared with names in the source,
 * which are UTF-8.
 */
#include "tools/sample_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "library/code_page_1251.h"
#include "library/text.h"
#include "platform/real_file_system.h"
#include "tools/unsynced_file_system.h"

namespace vmu {
namespace {

namespace fs = std::filesystem;

// Copies the char8_t text into an ordinary string byte for byte, since the library and the file
// system classes take paths as UTF-8 in std::string.
std::string utf8Of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

/// A fresh folder below the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = fs::temp_directory_path() /
                 ("vmu-sample-test-" + std::to_string(stamp) + "-" + std::to_string(++counter));
        fs::create_directories(m_path);
    }
    ~TemporaryFolder()
    {
        // Failure to remove the folder is ignored; it must neither throw from the destructor nor
        // fail a test that has passed.
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const fs::path& path() const { return m_path; }
    std::string utf8() const { return utf8Of(m_path); }

private:
    fs::path m_path;
};

/// Every file of a tree by its path relative to the root, with its bytes.
std::map<std::string, std::string> readTree(const fs::path& root)
{
    RealFileSystem disk;
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Folders are left out, so an empty folder leaves no trace in the map.
        if (entry.is_regular_file()) {
            // The generic form has forward slashes on Windows too, so tests can look for "users/"
            // or "/Temp/" everywhere.
            const std::u8string relative = fs::relative(entry.path(), root).generic_u8string();
            // A file that cannot be read stays in the map with empty bytes. It still counts, and
            // the checks of its contents fail instead of passing over it.
            files[std::string(relative.begin(), relative.end())] =
                disk.readFile(utf8Of(entry.path())).value_or("");
        }
    }
    return files;
}

// Writes a library into the folder. A caller that does not care for the counts leaves the summary
// out, and they go into a local one. Inside this function fs is the file system object, not the
// namespace.
bool write(const TemporaryFolder& folder, const SampleLibrary::Options& options,
           SampleLibrary::Summary* summary = nullptr)
{
    RealFileSystem disk;
    UnsyncedFileSystem fs(disk);
    SampleLibrary::Summary ignored;
    return SampleLibrary::write(fs, folder.utf8(), options, summary ? *summary : ignored);
}

std::string leafOf(const std::string& relative)
{
    // Without a slash the search gives npos, and npos + 1 wraps to 0, so "categories.lst" comes
    // back whole.
    return relative.substr(relative.find_last_of('/') + 1);
}

// A lead byte followed by its continuation bytes: text that was written as UTF-8.
bool holdsUtf8Sequence(const std::string& bytes)
{
    // Tries each byte as the start of a sequence. The lead byte says how many continuation bytes
    // must follow: one for C2 to DF, two for E0 to EF, three for F0 to F4. Other bytes cannot
    // start a sequence of several bytes and are passed over.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        std::size_t follow = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
        } else {
            continue;
        }
        // In UTF-8 "Б" is D0 91: one byte must follow, 91 has the form 10xxxxxx, k reaches 2 and
        // the sequence is complete. In code page 1251 "Бытие" is C1 FB F2 E8 E5, where no byte has
        // that form, so no sequence is found.
        std::size_t k = 1;
        while (k <= follow && i + k < bytes.size() &&
               (static_cast<unsigned char>(bytes[i + k]) & 0xC0) == 0x80) {
            ++k;
        }
        if (k == follow + 1) {
            return true;
        }
    }
    return false;
}

// One library of 200 modules, shared by the tests that only read it.
class SampleLibraryTree : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because writing and reading 200 modules for
    // each test would be slow.
    static void SetUpTestSuite()
    {
        s_folder = new TemporaryFolder();
        SampleLibrary::Options options = SampleLibrary::Options::forModules(200);
        // A fixed seed gives the same library in each run, so the lower bounds in the tests do not
        // pass or fail by chance.
        options.seed = 20240611;
        options.largeDescriptorBytes = 50000;
        // A failure here would only skip the tests, which ctest counts as passed; each test
        // checks the write instead.
        s_written = write(*s_folder, options);
        // The map is created even after a failed write, just empty, so the pointer is valid in
        // either case.
        s_files = new std::map<std::string, std::string>(
            s_written ? readTree(s_folder->path()) : std::map<std::string, std::string>{});
    }
    void SetUp() override { ASSERT_TRUE(s_written) << "the shared library could not be written"; }
    static void TearDownTestSuite()
    {
        // Deleting the folder object is also what removes the library from the disk.
        delete s_files;
        delete s_folder;
        s_files = nullptr;
        s_folder = nullptr;
    }

    // Set up once for the suite and shared by its tests, each of which gets a fixture object of
    // its own. They are plain pointers so that TearDownTestSuite decides when the folder is
    // removed, not the end of the program.
    static TemporaryFolder* s_folder;
    static bool s_written;
    static std::map<std::string, std::string>* s_files;
};

TemporaryFolder* SampleLibraryTree::s_folder = nullptr;
bool SampleLibraryTree::s_written = false;
std::map<std::string, std::string>* SampleLibraryTree::s_files = nullptr;

TEST(SampleLibraryTest, SameSeedGivesTheSameBytesAndAnotherSeedOthers)
{
    SampleLibrary::Options options = SampleLibrary::Options::forModules(40);
    options.seed = 7;
    TemporaryFolder first;
    TemporaryFolder second;
    TemporaryFolder third;
    ASSERT_TRUE(write(first, options));
    ASSERT_TRUE(write(second, options));
    options.seed = 8;
    ASSERT_TRUE(write(third, options));

    const auto a = readTree(first.path());
    const auto b = readTree(second.path());
    const auto c = readTree(third.path());
    // Two empty trees would be equal as well, so the comparison means something only once there
    // are files.
    EXPECT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(SampleLibraryTest, WithoutBookPagesModuleFoldersHoldOnlyTheirDescriptors)
{
    SampleLibrary::Options options = SampleLibrary::Options::forModules(20);
    options.booksPerModule = 66;
    options.bookPages = false;
    TemporaryFolder folder;
    ASSERT_TRUE(write(folder, options));
    int descriptors = 0;
    for (const auto& [path, bytes] : readTree(folder.path())) {
        const std::string leaf = leafOf(path);
        // Dictionaries keep their pages even when book pages are turned off, so .htm files below
        // their folder are allowed.
        EXPECT_FALSE(text::endsWith(leaf, ".htm") && !text::startsWith(path, "Dictionaries"))
            << path;
        // The user's folder holds a velmora.ini too, but that one is settings and not a
        // descriptor.
        if (!text::startsWith(path, "users") && (leaf == "velmora.ini" || leaf == "velmora")) {
            ++descriptors;
            // The line breaks on both sides pin the whole line, so "BookQty = 660" would not pass.
            EXPECT_TRUE(text::contains(CodePage1251::decode(bytes), "\r\nBookQty = 66\r\n"));
        }
    }
    EXPECT_EQ(descriptors, 20);
}

TEST(SampleLibraryTest, CountsFollowTheOptions)
{
    SampleLibrary::Options options;
    options.seed = 3;
    options.bibles = 5;
    options.otherBooks = 20;
    options.commentaries = 10;
    options.dictionaries = 10;
    options.reserveShare = 20;
    options.booksPerModule = 4;
    TemporaryFolder folder;
    SampleLibrary::Summary summary;
    ASSERT_TRUE(write(folder, options, &summary));

    // 20% of 5, 20 and 10 modules, and of 10 dictionaries.
    EXPECT_EQ(summary.reserveModules, 1 + 4 + 2);
    EXPECT_EQ(summary.installedModules, 35 - 7);
    EXPECT_EQ(summary.reserveDictionaries, 2);
    EXPECT_EQ(summary.installedDictionaries, 8);

    const auto files = readTree(folder.path());
    int installed = 0;
    int reserve = 0;
    int installedIndexes = 0;
    int reserveIndexes = 0;
    for (const auto& [path, bytes] : files) {
        const std::string leaf = leafOf(path);
        const bool userFile = text::startsWith(path, "users");
        if (!userFile && (leaf == "velmora.ini" || leaf == "velmora")) {
            (leaf == "velmora" ? reserve : installed)++;
            const std::string descriptor = CodePage1251::decode(bytes);
            EXPECT_TRUE(text::contains(descriptor, "\r\nBookQty = 4\r\n")) << path;
            // Every listed book that is not skipped has its file beside the descriptor.
            const std::string folderPath = path.substr(0, path.size() - leaf.size());
            int listed = 0;
            for (const std::string& line : text::splitLines(descriptor)) {
                if (text::startsWith(line, "PathName = ")) {
                    ++listed;
                    // "PathName = " is 11 characters long; what follows is the name of the book's
                    // file.
                    const std::string book = line.substr(11);
                    // A name that starts with "0." marks a skipped book, whose file must be
                    // absent. Any other must be there.
                    const std::size_t expected = text::startsWith(book, "0.") ? 0u : 1u;
                    EXPECT_EQ(files.count(folderPath + book), expected) << folderPath << book;
                }
            }
            EXPECT_EQ(listed, 4) << path;
        }
        if (text::endsWith(leaf, ".idx")) {
            (text::contains(path, "Temp") ? reserveIndexes : installedIndexes)++;
            // Cuts off ".idx". For "Dictionaries/Temp/x.idx" the page looked for below is
            // "Dictionaries/x.htm"; the path of an installed index has no "/Temp/" and stays as it
            // is.
            const std::string page = path.substr(0, path.size() - 4) + ".htm";
            // Reserve indexes keep their pages in Dictionaries itself.
            EXPECT_EQ(files.count(text::replaceAll(page, "/Temp/", "/")), 1u) << path;
        }
    }
    EXPECT_EQ(installed, 28);
    EXPECT_EQ(reserve, 7);
    EXPECT_EQ(installedIndexes, 8);
    EXPECT_EQ(reserveIndexes, 2);
    EXPECT_EQ(files.count("users/reader/viewtabs.cfg"), 1u);
    EXPECT_EQ(files.count("categories.lst"), 1u);
}

TEST_F(SampleLibraryTree, TextFilesAreCodePage1251WithCrLfLines)
{
    int descriptors = 0;
    for (const auto& [path, bytes] : *s_files) {
        EXPECT_FALSE(holdsUtf8Sequence(bytes)) << path;
        if (text::endsWith(path, ".cfg")) {
            continue;  // the one UTF-16LE file
        }
        ASSERT_TRUE(text::endsWith(bytes, "\r\n")) << path;
        // Looks at each line feed in turn. The test for at > 0 comes first, because a line feed at
        // the very start has no byte before it.
        for (std::size_t at = bytes.find('\n'); at != std::string::npos;
             at = bytes.find('\n', at + 1)) {
            ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << path << " at " << at;
        }
        if (leafOf(path) == "velmora.ini" && !text::startsWith(path, "users")) {
            ++descriptors;
        }
        if (text::endsWith(path, ".idx")) {
            // A title, then a headword and an offset for each article.
            const auto lines = text::splitLines(CodePage1251::decode(bytes));
            // The smallest index is a title, one headword, its number and the empty piece after
            // the last line break, four in all. Each further article adds two, so the count stays
            // even. Stopping here when there are fewer also protects the access to lines[2] below.
            ASSERT_GE(lines.size(), 4u) << path;
            EXPECT_TRUE(lines.back().empty()) << path;
            EXPECT_EQ(lines.size() % 2, 0u) << path;
            EXPECT_EQ(lines[2].find_first_not_of("0123456789"), std::string::npos) << path;
        }
    }
    // Shows that the loop really met modules; over an empty library its checks would all pass.
    EXPECT_GT(descriptors, 100);

    // Cyrillic went through the code page: one byte per letter, decoding back to the names.
    bool genesis = false;
    for (const auto& [path, bytes] : *s_files) {
        if (CodePage1251::decode(bytes).find("\r\nFullName = Бытие\r\n") != std::string::npos) {
            genesis = true;
            // Five letters must take five bytes here; UTF-8 would need ten. One such descriptor is
            // proof enough, so the search ends with it.
            EXPECT_NE(bytes.find("FullName = \xC1\xFB\xF2\xE8\xE5\r\n"), std::string::npos);
            break;
        }
    }
    EXPECT_TRUE(genesis);
}

TEST_F(SampleLibraryTree, DescriptorsHaveTheHeaderInOrderAndSomeTheObsoleteCategories)
{
    int obsolete = 0;
    int current = 0;
    int large = 0;
    for (const auto& [path, bytes] : *s_files) {
        const std::string leaf = leafOf(path);
        if ((leaf != "velmora.ini" && leaf != "velmora") || text::startsWith(path, "users")) {
            continue;
        }
        const auto lines = text::splitLines(CodePage1251::decode(bytes));
        // Ends the test when lines are missing, since the fixed positions read next would lie
        // outside the vector.
        ASSERT_GE(lines.size(), 8u) << path;
        EXPECT_TRUE(text::startsWith(lines[0], "BibleName = ")) << path;
        EXPECT_TRUE(text::startsWith(lines[1], "BibleShortName = ")) << path;
        EXPECT_TRUE(lines[2] == "Bible = Y" || lines[2] == "Bible = N") << path;
        EXPECT_TRUE(text::startsWith(lines[3], "OldTestament = ")) << path;
        EXPECT_TRUE(text::startsWith(lines[4], "NewTestament = ")) << path;
        EXPECT_TRUE(text::startsWith(lines[5], "Apocrypha = ")) << path;
        for (const std::string& line : lines) {
            // The obsolete form differs in its spelling and in the separator after the equals
            // sign. Both have to occur, so that a library gives readers of descriptors either kind
            // to deal with.
            if (text::startsWith(line, "Cathegories = :")) {
                ++obsolete;
            } else if (text::startsWith(line, "Categories = |")) {
                ++current;
            }
        }
        // This is the size set as largeDescriptorBytes for the shared library. Exactly one
        // descriptor may have it, to the byte.
        if (bytes.size() == 50000) {
            ++large;
        }
    }
    EXPECT_GE(obsolete, 1);
    EXPECT_GT(current, 50);
    EXPECT_EQ(large, 1);
}

TEST_F(SampleLibraryTree, ModuleFolderNamesDifferIgnoringCaseAndMixScripts)
{
    std::set<std::string> lowered;
    int folders = 0;
    int withSpace = 0;
    int cyrillic = 0;
    const fs::path& root = s_folder->path();
    // Module folders lie directly in the root and in Commentaries. The walk also counts the root's
    // other folders, such as Fonts and Commentaries itself, and their names must differ as well.
    for (const fs::path& parent : {root, root / "Commentaries"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
            if (!entry.is_directory()) {
                continue;
            }
            const std::string name = utf8Of(entry.path().filename());
            ++folders;
            // "Abc" and "abc" would be one folder on a file system that ignores case. They fall
            // together in the set, which then holds fewer names than there are folders.
            lowered.insert(text::lower(name));
            withSpace += name.find(' ') != std::string::npos;
            // In UTF-8 a first byte of 0x80 or more means that the name does not begin with an
            // ASCII character; here that is taken as Cyrillic.
            cyrillic += static_cast<unsigned char>(name[0]) >= 0x80;
        }
    }
    EXPECT_EQ(static_cast<int>(lowered.size()), folders);
    EXPECT_GT(folders, 200);
    EXPECT_GT(withSpace, 0);
    EXPECT_GT(cyrillic, 0);
    // The plain folder carries no descriptor.
    EXPECT_FALSE(fs::exists(root / "Fonts" / "velmora.ini"));
    EXPECT_FALSE(fs::exists(root / "Fonts" / "velmora"));
}

TEST_F(SampleLibraryTree, NoFileOrFolderBearsAWindowsDeviceName)
{
    const std::set<std::string> devices = {
        "con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4", "com5", "com6", "com7",
        "com8", "com9", "lpt1", "lpt2", "lpt3", "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    for (const auto& [path, bytes] : *s_files) {
        std::size_t start = 0;
        while (start < path.size()) {
            // Past the last slash find() gives npos, and the minimum turns that into the end of
            // the path. So "users/reader/viewtabs.cfg" is checked in three parts, the file name
            // included.
            const std::size_t end = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, end - start);
            // Windows reserves these names with an extension too and in either case, so the part
            // is cut at its first dot and lowered: "Con.htm" is looked up as "con". Without a dot
            // the whole part is used.
            EXPECT_EQ(devices.count(text::lower(part.substr(0, part.find('.')))), 0u) << path;
            start = end + 1;
        }
    }
}

}  // namespace
}  // namespace vmu
