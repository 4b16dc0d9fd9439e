/*
 * Checks that the folder found for the running program really holds that program, and how a folder
 * is cut from a program's path.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/path_join.h"
#include "platform/real_file_system.h"

namespace vmu {
namespace {

TEST(ProgramFolder, HoldsTheRunningProgramFile)
{
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
#ifdef _WIN32
    const std::string program = "platform_tests.exe";
#else
    // Must match the file name of the built test program; renaming that program breaks this test.
    const std::string program = "platform_tests";
#endif
    RealFileSystem disk;
    EXPECT_TRUE(disk.isFile(JoinPath(folder, program))) << folder;
    EXPECT_NE(folder.back(), kPathSeparator) << folder;
}

struct FolderRow {
    const char* file;
    const char* folder;
};

TEST(ProgramFolder, KeepsASeparatorOnlyAtARoot)
{
    // "/vmu" gives "/" and not an empty string, because empty is the answer for a bare name
    // without a folder.
    const FolderRow rows[] = {
#ifdef _WIN32
        {"C:\\Velmora\\vmu.exe", "C:\\Velmora"},
        {"C:\\vmu.exe", "C:\\"},
        {"D:\\Библия\\Модули\\vmu.exe", "D:\\Библия\\Модули"},
        {"\\\\server\\share\\vmu.exe", "\\\\server\\share"},
#else
        {"/opt/velmora/vmu", "/opt/velmora"},
        {"/vmu", "/"},
        {"/home/чтец/Велмора/vmu", "/home/чтец/Велмора"},
#endif
        {"vmu", ""},
    };
    for (const FolderRow& row : rows) {
        EXPECT_EQ(FolderOfProgramFile(row.file), row.folder) << row.file;
    }
}

}  // namespace
}  // namespace vmu
