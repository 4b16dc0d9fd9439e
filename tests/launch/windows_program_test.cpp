/*
 * Tests the recognition of a Windows program by its bytes: a DOS header whose field at 0x3C points
 * to the PE signature. Each row is tried on the bytes in memory and again on a file holding them,
 * so both functions must give the same answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "launch/windows_program.h"
#include "platform/real_file_system.h"
#include "support/stand_in_programs.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

/// The tiny program with its header offset (at 0x3C) changed.
std::string WithHeaderAt(std::string bytes, unsigned offset)
{
    // The offset is stored lowest byte first: 0x1000 becomes 00 10 00 00. The text must hold at
    // least 0x40 bytes.
    for (int i = 0; i < 4; ++i) {
        bytes[0x3C + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TEST(IsWindowsProgram, TakesOnlyTheDosHeaderWithThePeSignatureWhereItPoints)
{
    using namespace std::string_literals;
    const std::string pe = TinyWindowsProgram();
    // In the second row 0x40 header bytes and 0x40 fillers put the signature at 0x80, as the field
    // says. The offset 0xFFFFFFFC plus four signature bytes would wrap to 0 in 32-bit arithmetic.
    const struct {
        const char* name;
        std::string bytes;
        bool windows;
    } rows[] = {
        {"tiny", pe, true},
        {"signature further on",
         WithHeaderAt(pe.substr(0, 0x40), 0x80) + std::string(0x40, 'x') + "PE\0\0"s + "more",
         true},
        {"two letters", "MZ", false},
        {"no signature", pe.substr(0, 0x40) + "ELF!", false},
        {"signature cut short", pe.substr(0, pe.size() - 1), false},
        {"offset beyond the file", WithHeaderAt(pe, 0x1000), false},
        {"offset far out", WithHeaderAt(pe, 0xFFFFFFFC), false},
        {"script", "#!/bin/sh\nexit 0\n", false},
        {"empty", "", false},
    };
    TempTree tree;
    RealFileSystem fs;
    for (const auto& row : rows) {
        EXPECT_EQ(StartsAsWindowsProgram(row.bytes), row.windows) << row.name;
        tree.file("host.exe", row.bytes);
        EXPECT_EQ(IsWindowsProgram(fs, tree.path("host.exe")), row.windows) << row.name;
    }
    EXPECT_FALSE(IsWindowsProgram(fs, tree.path("missing.exe")));
    tree.dir("folder.exe");
    EXPECT_FALSE(IsWindowsProgram(fs, tree.path("folder.exe")));
}

}  // namespace
}  // namespace vmu::test
