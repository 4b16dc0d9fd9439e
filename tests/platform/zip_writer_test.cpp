/*
 * Builds archives in memory with MakeZipArchive and checks them in two ways: ReadZip gives back
 * names, flags, dates and bytes for comparison, and the system's unzip, where there is one, tests
 * and unpacks the same bytes on disk. SampleEntries feeds three of the tests, and the fourth packs
 * an empty list. Each test passes SKIP_WITHOUT_ZIP before it makes an archive.
 */
#include "platform/zip_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/temp_tree.h"
#include "support/zip_contents.h"

namespace vmu::test {
namespace {

// A macro, not a function: GTEST_SKIP returns from the function it stands in, so in a helper it
// would leave only the helper and the test would run on.
#define SKIP_WITHOUT_ZIP()                                  \
    if (!ZipWritingAvailable() || !CanReadZip()) {          \
        GTEST_SKIP() << "this build makes no zip archives"; \
    }

// Out of name order on purpose: the ini file comes before its folder "RST/". Folder names end in a
// slash and carry no bytes.
std::vector<ZipMember> SampleEntries()
{
    return {
        {"RST/velmora.ini", "BibleName = Синодальный\r\nBible = Y\r\n", false},
        {"RST/", {}, true},
        {"RST/Книги/", {}, true},
        {"RST/Книги/Бытие.htm", std::string(5000, 'x') + "Бытие", false},
        {"RST/empty.txt", {}, false},
    };
}

TEST(MakeZipArchive, TheSameEntriesInAnyOrderGiveTheSameBytes)
{
    SKIP_WITHOUT_ZIP();
    const std::optional<std::string> first = MakeZipArchive(SampleEntries());
    std::vector<ZipMember> reversed = SampleEntries();
    // Now "RST/Книги/Бытие.htm" comes before both folders that hold it.
    std::reverse(reversed.begin(), reversed.end());
    const std::optional<std::string> second = MakeZipArchive(reversed);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(*first, *second);
}

TEST(MakeZipArchive, EntriesComeInNameOrderWithTheirBytesTheFixedDateAndUtf8FlagsOnCyrillicNames)
{
    SKIP_WITHOUT_ZIP();
    const std::optional<std::string> bytes = MakeZipArchive(SampleEntries());
    ASSERT_TRUE(bytes);
    const std::optional<std::vector<ZipContent>> contents = ReadZip(*bytes);
    ASSERT_TRUE(contents);
    std::vector<std::string> names;
    for (const ZipContent& content : *contents) {
        names.push_back(content.name);
        // A name of ASCII alone reads the same in every encoding and carries no flag.
        const bool ascii = std::all_of(content.name.begin(), content.name.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        // Bit 11 of the flags says that the name is UTF-8: "RST/Книги/" must set it,
        // "RST/empty.txt" must not.
        EXPECT_EQ((content.flags & 0x0800) != 0, !ascii) << content.name;
        EXPECT_EQ(content.dosTime, 0) << content.name;
        // A DOS date counts years from 1980 in bits 9 and up, with the month from bit 5 and the
        // day in the low bits, so 33 is 1 January 1980.
        EXPECT_EQ(content.dosDate, (1 << 5) | 1) << content.name;
    }
    // Byte order: "e" comes before "v", and the lead bytes of Cyrillic letters in UTF-8 lie above
    // ASCII. The indexes below rely on it.
    EXPECT_EQ(names, (std::vector<std::string>{"RST/", "RST/empty.txt", "RST/velmora.ini",
                                               "RST/Книги/", "RST/Книги/Бытие.htm"}));
    EXPECT_EQ((*contents)[2].bytes, "BibleName = Синодальный\r\nBible = Y\r\n");
    EXPECT_EQ((*contents)[4].bytes, std::string(5000, 'x') + "Бытие");
    EXPECT_TRUE((*contents)[1].bytes.empty());
    // Deflated: the repeated letters take far less room than they would stored.
    EXPECT_LT(bytes->size(), 2500U);
}

TEST(MakeZipArchive, AnArchiveOfNoEntryIsAnEmptyArchive)
{
    SKIP_WITHOUT_ZIP();
    const std::optional<std::string> bytes = MakeZipArchive({});
    ASSERT_TRUE(bytes);
    const std::optional<std::vector<ZipContent>> contents = ReadZip(*bytes);
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->empty());
}

TEST(MakeZipArchive, UnzipTestsTheArchiveAndRestoresTheCyrillicNames)
{
    SKIP_WITHOUT_ZIP();
    if (std::system("unzip -v > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no unzip";
    }
    TempTree tree;
    const std::optional<std::string> bytes = MakeZipArchive(SampleEntries());
    ASSERT_TRUE(bytes);
    tree.file("rst.zip", *bytes);
    const std::string zip = tree.path("rst.zip");
    // With -t each member is unpacked and checked against its CRC, but nothing is written.
    EXPECT_EQ(std::system(("unzip -tqq '" + zip + "'").c_str()), 0);
    tree.dir("out");
    EXPECT_EQ(std::system(("unzip -qq '" + zip + "' -d '" + tree.path("out") + "'").c_str()), 0);
    EXPECT_EQ(tree.read("out/RST/Книги/Бытие.htm"), std::string(5000, 'x') + "Бытие");
    EXPECT_TRUE(tree.exists("out/RST/empty.txt"));
}

}  // namespace
}  // namespace vmu::test
