/*
 * Tests how the list of entries in a zip archive becomes either a plan for the library or a
 * refusal with its reason. The helpers build entries by hand, so no real archive is needed.
 * CheckArchiveEntries takes them with the archive's file name and a flag that decides whether a
 * module's descriptor is to be named "velmora" or "velmora.ini". The refusal table comes first,
 * then the accepted plans and the limits, and last the decoding and checking of single names, on
 * which the plans depend.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/archive_plan.h"
#include "library/archive_texts.h"

namespace vmu {
namespace {

// Both sizes are equal, so an entry made here has a packing ratio of 1 and can meet the limit on
// the total size without looking like a bomb.
ZipEntry File(const std::string& name, std::uint64_t size = 10, bool utf8 = true)
{
    ZipEntry e;
    e.rawName = name;
    e.utf8 = utf8;
    e.size = size;
    e.compressedSize = size;
    return e;
}

ZipEntry Link(const std::string& name)
{
    ZipEntry e = File(name);
    e.symlink = true;
    return e;
}

ZipEntry Encrypted(const std::string& name)
{
    ZipEntry e = File(name);
    e.encrypted = true;
    return e;
}

// Sets the two sizes apart, which the tests of the packing ratio need.
ZipEntry Packed(const std::string& name, std::uint64_t size, std::uint64_t compressed)
{
    ZipEntry e = File(name, size);
    e.compressedSize = compressed;
    return e;
}

struct RefusalRow {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char* name;
    std::vector<ZipEntry> entries;
    std::string refusal;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of RefusalRow.
void PrintTo(const RefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class ArchiveRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(ArchiveRefusal, NamesTheReason)
{
    const ArchiveCheck check = CheckArchiveEntries(GetParam().entries, "Module.zip", false);
    // A refused archive has no plan at all, not a plan with the offending entry left out.
    EXPECT_FALSE(check.plan);
    EXPECT_EQ(check.refusal, GetParam().refusal);
}

// A complete module in one folder, so that in the rows built on it the added entries are what
// brings the refusal.
const std::vector<ZipEntry> kModule = {File("RST/velmora.ini"), File("RST/book.htm")};

// Takes the list by value, so kModule stays as it is for the other rows, and calls can be nested
// to add two entries.
std::vector<ZipEntry> With(std::vector<ZipEntry> entries, const ZipEntry& more)
{
    entries.push_back(more);
    return entries;
}

// Some rows depend on their numbers. "Bomb" unpacks 1 MiB to 200 MiB, a ratio of 200. "TooLarge"
// adds two files of 3 << 29 bytes, 1.5 GiB each and 3 GiB together, with a ratio of 1, so only
// size can refuse them. "BrokenUtf8" is marked as UTF-8 but is not valid; its refusal shows the
// bytes FF and FE as code page 866 has them, a no-break space and a black square. "DeviceName"
// shows that an extension does not free a reserved name.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArchiveRefusal,
    ::testing::Values(
        RefusalRow{"Traversal", With(kModule, File("RST/../../evil.txt")),
                   texts::ArchiveEscapingName("RST/../../evil.txt")},
        RefusalRow{"TraversalWithBackslashes", With(kModule, File("RST\\..\\evil.txt")),
                   texts::ArchiveEscapingName("RST\\..\\evil.txt")},
        RefusalRow{"Absolute", With(kModule, File("/etc/passwd")),
                   texts::ArchiveAbsoluteName("/etc/passwd")},
        RefusalRow{"DriveLetter", With(kModule, File("C:/boot.ini")),
                   texts::ArchiveDriveName("C:/boot.ini")},
        RefusalRow{"DeviceName", With(kModule, File("RST/con.txt")),
                   texts::ArchiveDeviceName("RST/con.txt")},
        RefusalRow{"DeviceNameWithDigit", With(kModule, File("RST/LPT1")),
                   texts::ArchiveDeviceName("RST/LPT1")},
        RefusalRow{"Colon", With(kModule, File("RST/a:b")), texts::ArchiveBadName("RST/a:b")},
        RefusalRow{"Asterisk", With(kModule, File("RST/a*")), texts::ArchiveBadName("RST/a*")},
        RefusalRow{"ControlCharacter", With(kModule, File("RST/a\tb")),
                   texts::ArchiveBadName("RST/a\tb")},
        RefusalRow{"TrailingDot", With(kModule, File("RST/book.")),
                   texts::ArchiveBadName("RST/book.")},
        RefusalRow{"TrailingSpace", With(kModule, File("RST/book ")),
                   texts::ArchiveBadName("RST/book ")},
        RefusalRow{"BrokenUtf8", With(kModule, File("RST/\xff\xfe")),
                   texts::ArchiveBadName("RST/\u00A0\u25A0")},
        RefusalRow{"SymbolicLink", With(kModule, Link("RST/link")),
                   texts::ArchiveSymlink("RST/link")},
        RefusalRow{"Encrypted", With(kModule, Encrypted("RST/secret.htm")),
                   texts::ArchiveEncrypted("RST/secret.htm")},
        RefusalRow{"TwoModules", With(kModule, File("KJV/velmora.ini")), texts::ArchiveTwoModules},
        RefusalRow{"ModuleAtTheTopAndInAFolder", With(kModule, File("velmora")),
                   texts::ArchiveTwoModules},
        RefusalRow{"NoDescriptor",
                   {File("RST/book.htm"), File("RST/notes.txt")},
                   texts::ArchiveNoDescriptor},
        RefusalRow{"Empty", {}, texts::ArchiveEmpty},
        RefusalRow{"ModuleNamedAsTheDictionariesFolder",
                   {File("dictionaries/velmora.ini")},
                   texts::ArchiveLibraryFolder("dictionaries")},
        RefusalRow{"FileBesideTheModule", With(kModule, File("readme.txt")),
                   texts::ArchiveOutsideItem("readme.txt")},
        RefusalRow{"TwoDictionaries",
                   {File("a.idx"), File("a.htm"), File("b.idx")},
                   texts::ArchiveTwoDictionaries},
        RefusalRow{
            "DictionaryWithoutItsPage", {File("a.idx")}, texts::ArchiveNoDictionaryPage("a")},
        RefusalRow{"DictionaryWithAStrangerFile",
                   {File("a.idx"), File("a.htm"), File("b.txt")},
                   texts::ArchiveOutsideItem("b.txt")},
        RefusalRow{"SameNameTwiceInAnotherCase", With(kModule, File("RST/BOOK.htm")),
                   texts::ArchiveDuplicateName("RST/BOOK.htm")},
        RefusalRow{"Bomb", With(kModule, Packed("RST/zeros", 200u << 20, 1u << 20)),
                   texts::ArchiveBomb("RST/zeros")},
        RefusalRow{"TooLarge",
                   With(With(kModule, File("RST/a", std::uint64_t{3} << 29)),
                        File("RST/b", std::uint64_t{3} << 29)),
                   texts::ArchiveTooLarge}),
    [](const ::testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

TEST(ArchivePlan, AModuleInAFolderGoesToTheRootWithItsDescriptorNamedForTheState)
{
    const ArchiveCheck check = CheckArchiveEntries(
        {File("RST/"), File("RST/velmora.ini"), File("RST/sub/book.htm")}, "x.zip", true);
    // The refusal is printed on failure, and the test stops here because the lines below read
    // through the plan.
    ASSERT_TRUE(check.plan) << check.refusal;
    EXPECT_EQ(check.plan->kind, ArchivePlan::Kind::Module);
    EXPECT_EQ(check.plan->name, "RST");
    // The entry "RST/" stands for the module's own folder and gives no file, so three entries make
    // two files.
    ASSERT_EQ(check.plan->files.size(), 2u);
    // The folder's name is cut from each path, and the flag true turns "velmora.ini" into
    // "velmora".
    EXPECT_EQ(check.plan->files[0].path, "velmora");
    EXPECT_EQ(check.plan->files[1].path, "sub/book.htm");
    // The archive has no entry for "sub"; the folder is derived from the path of the file inside
    // it.
    EXPECT_EQ(check.plan->folders, std::vector<std::string>{"sub"});
}

TEST(ArchivePlan, AModuleAtTheTopTakesTheArchivesName)
{
    const ArchiveCheck check =
        CheckArchiveEntries({File("velmora"), File("book.htm")}, "/tmp/Kjv.ZIP", false);
    ASSERT_TRUE(check.plan) << check.refusal;
    // With no folder to name the module, the name comes from the archive's path without its
    // folders and extension, and the extension is recognised in capitals too: "/tmp/Kjv.ZIP" gives
    // "Kjv".
    EXPECT_EQ(check.plan->name, "Kjv");
    EXPECT_EQ(check.plan->files[0].path, "velmora.ini");
}

TEST(ArchivePlan, AModuleUnderCommentariesIsACommentary)
{
    const ArchiveCheck check = CheckArchiveEntries(
        {File("Commentaries/Notes/velmora.ini"), File("Commentaries/Notes/a.htm")}, "n.zip", false);
    ASSERT_TRUE(check.plan) << check.refusal;
    EXPECT_EQ(check.plan->kind, ArchivePlan::Kind::Commentary);
    EXPECT_EQ(check.plan->name, "Notes");
    // Both leading folders are cut off, "Commentaries" as well as the module's own.
    EXPECT_EQ(check.plan->files[1].path, "a.htm");
}

TEST(ArchivePlan, OfTwoDescriptorsTheInstalledOneIsKept)
{
    const ArchiveCheck check =
        CheckArchiveEntries({File("M/velmora"), File("M/velmora.ini")}, "m.zip", true);
    ASSERT_TRUE(check.plan) << check.refusal;
    ASSERT_EQ(check.plan->files.size(), 1u);
    // The index is the entry's place in the list that was passed in, not in the plan:
    // "M/velmora.ini" stands second there, though it is the plan's only file. It is still renamed,
    // because the flag is true.
    EXPECT_EQ(check.plan->files[0].index, 1u);
    EXPECT_EQ(check.plan->files[0].path, "velmora");
}

TEST(ArchivePlan, ADictionaryIsItsFilesOfOneBaseName)
{
    const ArchiveCheck check = CheckArchiveEntries(
        {File("dict/Brock.idx"), File("dict/Brock.htm"), File("dict/Brock.dat")}, "d.zip", false);
    ASSERT_TRUE(check.plan) << check.refusal;
    EXPECT_EQ(check.plan->kind, ArchivePlan::Kind::Dictionary);
    EXPECT_EQ(check.plan->name, "Brock");
    // Files keep the order of the archive and lose the folder "dict", which gives the dictionary
    // neither its name nor its place.
    EXPECT_EQ(check.plan->files[2].path, "Brock.dat");
}

TEST(ArchivePlan, AnArchiveWithinTheLimitsIsTaken)
{
    ArchiveLimits limits;
    // The limit itself is still allowed: 100 bytes pass, and one byte more in a second file is
    // refused.
    limits.totalBytes = 100;
    EXPECT_TRUE(CheckArchiveEntries({File("M/velmora.ini", 100)}, "m.zip", false, limits).plan);
    EXPECT_FALSE(
        CheckArchiveEntries({File("M/velmora.ini", 100), File("M/a", 1)}, "m.zip", false, limits)
            .plan);
    // The two entries below have 10 bytes each, well within the 100 allowed, so it is their number
    // that is refused.
    limits.entries = 1;
    EXPECT_EQ(
        CheckArchiveEntries({File("M/velmora.ini"), File("M/a")}, "m.zip", false, limits).refusal,
        texts::ArchiveTooManyEntries);
    // Text that packs well is no bomb: below the floor, or below the ratio.
    EXPECT_TRUE(
        CheckArchiveEntries({File("M/velmora.ini"), Packed("M/a", 1u << 20, 1)}, "m.zip", false)
            .plan);
    // The ratio here is 50 and passes, where the "Bomb" row with 200 does not. The call above has
    // a ratio of about a million but unpacks to only 1 MiB, which is below the floor.
    EXPECT_TRUE(CheckArchiveEntries({File("M/velmora.ini"), Packed("M/a", 50u << 20, 1u << 20)},
                                    "m.zip", false)
                    .plan);
}

TEST(EntryNames, WithoutTheUtf8FlagAreReadAsCodePage866)
{
    // In code page 866 the byte 0x91 is "С" and 0xAB is "л". The ASCII part of the name reads the
    // same in either code page.
    EXPECT_EQ(DecodeEntryName("\x91\xab\xae\xa2\xa0\xe0\xec/velmora.ini", false),
              "Словарь/velmora.ini");
}

TEST(EntryNames, FallBackToCodePage1251WhereCodePage866GivesPseudographics)
{
    // "Словарь" in code page 1251: 0xD1 is a box-drawing character in code page 866.
    EXPECT_EQ(DecodeEntryName("\xd1\xeb\xee\xe2\xe0\xf0\xfc", false), "Словарь");
}

TEST(EntryNames, MarkedUtf8StayAsTheyAre)
{
    EXPECT_EQ(DecodeEntryName("Словарь", true), "Словарь");
}

TEST(EntryNames, UnmarkedUtf8AsPosixZipWritesItStaysAsItIs)
{
    // Valid UTF-8 has to be recognised before the code pages are tried: Russian letters in UTF-8
    // begin with 0xD0 or 0xD1, which code page 866 would show as box-drawing characters.
    EXPECT_EQ(DecodeEntryName("Новый модуль/velmora.ini", false), "Новый модуль/velmora.ini");
}

TEST(EntryNames, ThatFitTheLibrary)
{
    EXPECT_TRUE(NameFitsLibrary("velmora.ini"));
    EXPECT_TRUE(NameFitsLibrary("Синодальный перевод"));
    // A device name counts only when it is the whole name before the extension, so "CONSOLE.txt"
    // passes though it begins with "CON", while "nul.txt" and "Com9" fail in whatever letter case.
    EXPECT_TRUE(NameFitsLibrary("CONSOLE.txt"));
    EXPECT_FALSE(NameFitsLibrary("nul.txt"));
    EXPECT_FALSE(NameFitsLibrary("Com9"));
    EXPECT_FALSE(NameFitsLibrary("a|b"));
    EXPECT_FALSE(NameFitsLibrary("a\"b"));
    EXPECT_FALSE(NameFitsLibrary(".."));
    EXPECT_FALSE(NameFitsLibrary(""));
}

}  // namespace
}  // namespace vmu
