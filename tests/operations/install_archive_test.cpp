/*
 * Installs zip archives built in memory into a temporary library and compares the files that
 * result. The fixture and the refusal rows call InstallArchive directly and look at its outcome,
 * while the last tests go through InstallArchives and the window, where the result shows as a
 * selected entry or a warning. Archives lie in a tree of their own, so a snapshot of the library
 * taken before and after proves that a refused or declined archive changed nothing. Builds that
 * cannot read zip archives skip these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/archive_texts.h"
#include "library/code_page_1251.h"
#include "operations/install_archive.h"
#include "platform/real_file_system.h"
#include "platform/zip_reader.h"
#include "support/temp_tree.h"
#include "support/test_window.h"
#include "support/zip_bytes.h"
#include "window/contours.h"

#ifdef VMU_WITH_ZIP
#include <zip.h>
#endif

namespace vmu::test {
namespace {

using Result = InstallOutcome::Result;

// Descriptors are stored in code page 1251, so the title is encoded here and the tests compare raw
// bytes with what the library holds.
std::string Descriptor(const std::string& title, bool bible = true)
{
    return CodePage1251::encode(TestWindow::descriptor(title, bible, 1));
}

/// A library and a folder beside it for the archives the test makes.
class InstallArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so the fixture's tests need no check
        // of their own.
        if (!ZipArchivesSupported()) {
            GTEST_SKIP() << "this build reads no zip archives";
        }
    }

    std::string archive(const std::string& name, const std::vector<ZipBytesEntry>& entries)
    {
        // The file has to be written before its path is handed out, as install() opens it by that
        // path.
        archives.file(name, ZipBytes(entries));
        return archives.path(name);
    }

    InstallOutcome install(const std::string& path, bool toReserve = false, bool replace = false)
    {
        // The callback is the question whether an existing entry may be replaced. It ignores the
        // name it is given and returns the fixed answer, which is no unless a test asks otherwise.
        return InstallArchive(fs, library.root(), path, toReserve,
                              [&](const std::string&) { return replace; });
    }

    TempTree library;
    TempTree archives;
    RealFileSystem fs;
};

TEST_F(InstallArchiveTest, AModuleGoesIntoItsFolderWithTheInstalledDescriptor)
{
    const InstallOutcome done = install(archive(
        "rst.zip", {{"RST/velmora.ini", Descriptor("Синодальный")}, {"RST/sub/a.htm", "page"}}));
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_EQ(done.entry, "RST");
    EXPECT_EQ(library.read("RST/velmora.ini"), Descriptor("Синодальный"));
    EXPECT_EQ(library.read("RST/sub/a.htm"), "page");
    // The install must leave none of its temporary files behind, on success as well as on refusal.
    EXPECT_TRUE(library.temporaryFiles().empty());
}

TEST_F(InstallArchiveTest, ToReserveTheDescriptorIsNamedVelmora)
{
    // The true is toReserve. The archive still carries velmora.ini, and the name changes on the
    // way into the library.
    const InstallOutcome done =
        install(archive("k.zip", {{"KJV/velmora.ini", Descriptor("King James")}}), true);
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_FALSE(library.exists("KJV/velmora.ini"));
    EXPECT_EQ(library.read("KJV/velmora"), Descriptor("King James"));
}

TEST_F(InstallArchiveTest, ACommentaryGoesIntoCommentaries)
{
    // The Commentaries folder in the entry names is kept, so the module lands one level deeper
    // than a book would.
    const InstallOutcome done = install(
        archive("n.zip", {{"Commentaries/Notes/velmora.ini", Descriptor("Заметки", false)}}));
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_EQ(done.kind, ArchivePlan::Kind::Commentary);
    EXPECT_TRUE(library.exists("Commentaries/Notes/velmora.ini"));
}

TEST_F(InstallArchiveTest, AReserveDictionaryHasItsIndexInTempAndItsPageInDictionaries)
{
    // Only the index tells the state of a dictionary. The page goes to Dictionaries either way, so
    // moving between the states need not touch it.
    const InstallOutcome done =
        install(archive("d.zip", {{"Brock.idx", "Title\r\n"}, {"Brock.htm", "<p>"}}), true);
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_EQ(done.entry, "Brock.idx");
    EXPECT_EQ(library.read("Dictionaries/Temp/Brock.idx"), "Title\r\n");
    EXPECT_EQ(library.read("Dictionaries/Brock.htm"), "<p>");
    EXPECT_FALSE(library.exists("Dictionaries/Brock.idx"));
    EXPECT_TRUE(library.temporaryFiles().empty());
}

TEST_F(InstallArchiveTest, NamesWithoutTheUtf8FlagAreReadAsCodePage866)
{
    // The escaped bytes are the folder name in code page 866. Each escape ends at the next
    // backslash or at the slash, which is no hex digit and so cannot be swallowed by the last one.
    ZipBytesEntry descriptor{"\x91\xab\xae\xa2\xa0\xe0\xec/velmora.ini", Descriptor("Словарь")};
    // Clearing the flag is what selects the code page; with it set the same bytes would be taken
    // as UTF-8.
    descriptor.utf8 = false;
    const InstallOutcome done = install(archive("cp866.zip", {descriptor}));
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_EQ(done.entry, "Словарь");
    EXPECT_TRUE(library.exists("Словарь/velmora.ini"));
}

TEST_F(InstallArchiveTest, AModuleOfTheSameNameIsReplacedOnlyWhenAllowed)
{
    // The module in the way is in reserve, while the archive is installed as active. The clash is
    // found by the folder name, whatever the state.
    library.file("RST/velmora", "old");
    library.file("RST/old.htm", "old page");
    const std::string path = archive("rst.zip", {{"RST/velmora.ini", Descriptor("Новый")}});
    const auto before = library.snapshot();
    // The default answer is no, which gives Declined and not Refused: the archive itself is in
    // order.
    EXPECT_EQ(install(path).result, Result::Declined);
    EXPECT_EQ(library.snapshot(), before);
    const InstallOutcome done = install(path, false, true);
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_EQ(library.read("RST/velmora.ini"), Descriptor("Новый"));
    // The old folder is replaced as a whole, not merged, so a page the new archive lacks must be
    // gone.
    EXPECT_FALSE(library.exists("RST/old.htm"));
    // A leftover reserve descriptor beside velmora.ini would put the same module in both states.
    EXPECT_FALSE(library.exists("RST/velmora"));
    EXPECT_TRUE(library.temporaryFiles().empty());
}

TEST_F(InstallArchiveTest, ReplacingADictionaryTakesItsIndexOutOfTheOtherState)
{
    // A dictionary in reserve: index in Temp, page in Dictionaries. The new one is installed as
    // active, so its index is written to another folder than the old one and would not overwrite
    // it.
    library.file("Dictionaries/Temp/Brock.idx", "old");
    library.file("Dictionaries/Brock.htm", "old page");
    const InstallOutcome done = install(
        archive("d.zip", {{"Brock.idx", "New\r\n"}, {"Brock.htm", "new page"}}), false, true);
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_EQ(library.read("Dictionaries/Brock.idx"), "New\r\n");
    EXPECT_EQ(library.read("Dictionaries/Brock.htm"), "new page");
    EXPECT_FALSE(library.exists("Dictionaries/Temp/Brock.idx"));
    EXPECT_TRUE(library.temporaryFiles().empty());
}

TEST_F(InstallArchiveTest, AFolderOfTheNameThatIsNoModuleIsNeverReplaced)
{
    // The folder has no descriptor, so it is the user's own. Even with replace set to true the
    // install must refuse, since a yes covers modules alone.
    library.file("Notes/mine.txt", "the user's");
    const auto before = library.snapshot();
    const InstallOutcome done =
        install(archive("n.zip", {{"Notes/velmora.ini", Descriptor("Заметки")}}), false, true);
    EXPECT_EQ(done.result, Result::Refused);
    EXPECT_EQ(done.message, texts::ArchiveNotAModuleInTheWay("Notes"));
    EXPECT_EQ(library.snapshot(), before);
}

struct BadArchive {
    const char* name;
    std::vector<ZipBytesEntry> entries;
    // A std::string, because several refusals are built by a function from the entry name and
    // would not outlive a plain pointer.
    std::string refusal;
};

void PrintTo(const BadArchive& row, std::ostream* out)
{
    *out << row.name;
}

class InstallRefusal : public ::testing::TestWithParam<BadArchive> {};

ZipBytesEntry Link(const std::string& name)
{
    // In a zip archive the content of a symbolic link entry is the path it points to.
    ZipBytesEntry e{name, "/etc/passwd"};
    e.symlink = true;
    return e;
}

ZipBytesEntry WrongCrc(const std::string& name)
{
    ZipBytesEntry e{name, "page"};
    // The name and place of such an entry are fine, so the damage shows only when its bytes are
    // checked against the stored sum.
    e.wrongCrc = true;
    return e;
}

ZipBytesEntry Cp866(const std::string& name)
{
    ZipBytesEntry e{name, "x"};
    e.utf8 = false;
    return e;
}

TEST_P(InstallRefusal, WritesNothing)
{
    // This suite does not use the fixture above, so the check is repeated here.
    if (!ZipArchivesSupported()) {
        GTEST_SKIP() << "this build reads no zip archives";
    }
    TempTree library;
    TempTree archives;
    // A module already present gives the snapshot something to lose, so a refusal that removed or
    // altered files would be noticed too.
    library.file("Old/velmora.ini", "old");
    const auto before = library.snapshot();
    archives.file("bad.zip", ZipBytes(GetParam().entries));
    RealFileSystem fs;
    const InstallOutcome done = InstallArchive(fs, library.root(), archives.path("bad.zip"), false,
                                               [](const std::string&) { return true; });
    EXPECT_EQ(done.result, Result::Refused);
    EXPECT_EQ(done.message, GetParam().refusal);
    EXPECT_EQ(library.snapshot(), before);
    EXPECT_TRUE(library.temporaryFiles().empty());
    EXPECT_FALSE(library.exists("evil.txt"));
    EXPECT_FALSE(archives.exists("evil.txt"));
}

// Five of the rows start with a good M/velmora.ini, so the refusal has to come from the second
// entry and has to name it. In Cp866DeviceName the message holds the decoded M/Кон/CON, which
// shows that names are decoded before they are checked; CON is a device name on Windows in any
// folder.
INSTANTIATE_TEST_SUITE_P(
    Rows, InstallRefusal,
    ::testing::Values(BadArchive{"Traversal",
                                 {{"M/velmora.ini", "d"}, {"../evil.txt", "x"}},
                                 texts::ArchiveEscapingName("../evil.txt")},
                      BadArchive{"Absolute",
                                 {{"M/velmora.ini", "d"}, {"/tmp/evil.txt", "x"}},
                                 texts::ArchiveAbsoluteName("/tmp/evil.txt")},
                      BadArchive{"Link",
                                 {{"M/velmora.ini", "d"}, Link("M/link")},
                                 texts::ArchiveSymlink("M/link")},
                      BadArchive{"TwoModules",
                                 {{"A/velmora.ini", "d"}, {"B/velmora.ini", "d"}},
                                 texts::ArchiveTwoModules},
                      BadArchive{"NoDescriptor", {{"M/a.htm", "d"}}, texts::ArchiveNoDescriptor},
                      BadArchive{"Damaged",
                                 {{"M/velmora.ini", "d"}, WrongCrc("M/a.htm")},
                                 texts::ArchiveDamaged("M/a.htm")},
                      BadArchive{"Cp866DeviceName",
                                 {{"M/velmora.ini", "d"}, Cp866("M/\x8a\xae\xad/CON")},
                                 texts::ArchiveDeviceName("M/Кон/CON")},
                      BadArchive{"Empty", {}, texts::ArchiveEmpty}),
    [](const ::testing::TestParamInfo<BadArchive>& info) { return std::string(info.param.name); });

#ifdef VMU_WITH_ZIP
/// Packs the files with libzip (deflate) into an archive at path.
void Pack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files)
{
    // The ASSERT macros return from the function when they fail, so Pack has to return void. The
    // caller still goes on after such a failure.
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : files) {
        // The last 0 leaves the buffer with the caller. libzip reads it no earlier than zip_close,
        // so the bytes in files must stay alive and unmoved until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is compressed and written here; until this call succeeds there is no finished
    // file at path.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST(InstallArchiveFile, ABombPackedByLibzipIsRefusedBeforeAnythingIsWritten)
{
    TempTree library;
    TempTree archives;
    // 8 << 20 is 8388608 zero bytes. Deflate shrinks such a run to about a thousandth, the kind of
    // ratio the bomb check is meant to catch.
    const std::string zeros(std::size_t{8} << 20, '\0');
    Pack(archives.path("bomb.zip"), {{"M/velmora.ini", "BibleName = M\r\n"}, {"M/zeros", zeros}});
    RealFileSystem fs;
    const InstallOutcome done = InstallArchive(fs, library.root(), archives.path("bomb.zip"), false,
                                               [](const std::string&) { return true; });
    EXPECT_EQ(done.result, Result::Refused);
    EXPECT_EQ(done.message, texts::ArchiveBomb("M/zeros"));
    // Even the harmless descriptor that comes first in the archive must not be there, so the check
    // runs before the first write.
    EXPECT_TRUE(library.snapshot().empty());
}

TEST(InstallArchiveFile, AModulePackedByLibzipIsInstalledWhole)
{
    TempTree library;
    TempTree archives;
    std::string text;
    // The running number makes every line different, so the text packs far less tightly than the
    // zeros above and is no bomb. It comes to 468890 bytes, and the full comparison at the end
    // would show a lost or swapped piece.
    for (int i = 0; i < 20000; ++i) {
        text += "line " + std::to_string(i) + " of the book\r\n";
    }
    Pack(archives.path("m.zip"),
         {{"Книга/velmora.ini", "BibleName = M\r\n"}, {"Книга/a/b.htm", text}});
    RealFileSystem fs;
    const InstallOutcome done = InstallArchive(fs, library.root(), archives.path("m.zip"), false,
                                               [](const std::string&) { return true; });
    ASSERT_EQ(done.result, Result::Installed) << done.message;
    EXPECT_EQ(library.read("Книга/a/b.htm"), text);
}
#endif

TEST(InstallArchiveFile, ThatIsNoZipIsRefused)
{
    if (!ZipArchivesSupported()) {
        GTEST_SKIP() << "this build reads no zip archives";
    }
    TempTree library;
    TempTree archives;
    // The first four bytes are the signature of a zip entry, but no archive follows. The refusal
    // must therefore come from reading the file, not from a look at its start.
    archives.file("x.zip", "PK\x03\x04 not really");
    RealFileSystem fs;
    const InstallOutcome done = InstallArchive(fs, library.root(), archives.path("x.zip"), false,
                                               [](const std::string&) { return true; });
    EXPECT_EQ(done.result, Result::Refused);
    EXPECT_EQ(done.message, texts::ArchiveUnreadable);
}

TEST(InstallArchives, ShowTheNewModuleSelectedInTheReserveList)
{
    if (!ZipArchivesSupported()) {
        GTEST_SKIP() << "this build reads no zip archives";
    }
    TestWindow t;
    t.module("Alpha", TestWindow::descriptor("Альфа", true, 1));
    TempTree archives;
    archives.file("kjv.zip", ZipBytes({{"KJV/velmora.ini", Descriptor("King James")}}));
    frmMain& w = t.start();
    // Starts in another contour, so that the change to Bibles checked below can only come from the
    // install.
    t.input().chooseContour(contours::OtherBooks);
    // The 1 is the reserve list, so the module goes in with the descriptor name velmora.
    InstallArchives(w, {archives.path("kjv.zip")}, 1);
    EXPECT_EQ(w.Contour(), contours::Bibles);
    // Alpha is installed and belongs to list 0, which leaves the new module alone here.
    EXPECT_EQ(t.entries(1), std::vector<std::string>{"KJV"});
    EXPECT_EQ(w.Pane, 1);
    EXPECT_EQ(w.List1[1].selectedText(), "KJV");
    EXPECT_TRUE(t.tree.exists("KJV/velmora"));
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST(InstallArchives, WarnOfARefusedArchiveAndChangeNothing)
{
    if (!ZipArchivesSupported()) {
        GTEST_SKIP() << "this build reads no zip archives";
    }
    TestWindow t;
    t.module("Alpha", TestWindow::descriptor("Альфа", true, 1));
    TempTree archives;
    // Two modules in one archive are refused as such, whatever their descriptors hold.
    archives.file("bad.zip", ZipBytes({{"A/velmora.ini", "d"}, {"B/velmora.ini", "d"}}));
    frmMain& w = t.start();
    // Taken after the window has started, so only what the install does can make a difference.
    const auto before = t.tree.snapshot();
    InstallArchives(w, {archives.path("bad.zip")}, 0);
    EXPECT_EQ(t.tree.snapshot(), before);
    ASSERT_EQ(t.dialogs.warnings.size(), 1u);
}

}  // namespace
}  // namespace vmu::test
