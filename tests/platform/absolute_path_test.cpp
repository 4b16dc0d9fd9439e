/*
 * Turns given paths into absolute ones and program arguments into strings, and compares the
 * results with fixed expectations. Outside Windows a table sends the same input through
 * AbsolutePath and AbsoluteFolderPath, with expected values built at run time from the current
 * folder. On Windows a few literal paths take its place.
 */
#include "platform/absolute_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_arguments.h"

namespace vmu {
namespace {

#ifndef _WIN32

std::string CurrentFolder()
{
    return std::filesystem::current_path().string();
}

struct PathRow {
    const char* given;
    std::string absolute;
    std::string folder;
};

TEST(AbsolutePath, PrefixesTheCurrentFolderAndFoldsNoDotDot)
{
    const std::string here = CurrentFolder();
    // With /work as the current folder, "lib/" becomes "/work/lib/" as a path but "/work/lib" as a
    // folder: the folder form drops trailing separators, yet keeps a lone "/". Leading "./" steps
    // vanish in both forms.
    const PathRow rows[] = {
        {"", "", ""},
        {"/srv/lib", "/srv/lib", "/srv/lib"},
        // "link" may be a symbolic link: only the system knows where its ".." leads.
        {"/srv/link/../lib", "/srv/link/../lib", "/srv/link/../lib"},
        {"link/..", here + "/link/..", here + "/link/.."},
        {"lib/", here + "/lib/", here + "/lib"},
        {".", here, here},
        {"./", here, here},
        {"././/lib", here + "/lib", here + "/lib"},
        {"/srv/lib//", "/srv/lib//", "/srv/lib"},
        {"/", "/", "/"},
        {"\xff\xfe", here + "/\xff\xfe", here + "/\xff\xfe"},
    };
    for (const PathRow& row : rows) {
        EXPECT_EQ(AbsolutePath(row.given), row.absolute) << row.given;
        EXPECT_EQ(AbsoluteFolderPath(row.given), row.folder) << row.given;
    }
}

TEST(ProgramArguments, AreTheBytesOfArgv)
{
    std::string bytes[] = {"vmu", "\xff\xfe", "a\nb", "Библии", ""};
    // The count of 5 includes the empty last argument but not the null pointer that ends argv.
    char* argv[] = {bytes[0].data(), bytes[1].data(), bytes[2].data(),
                    bytes[3].data(), bytes[4].data(), nullptr};
    EXPECT_EQ(ProgramArguments(5, argv),
              std::vector<std::string>(std::begin(bytes), std::end(bytes)));
}

#else

TEST(AbsolutePath, IsTheSystemsFullPathName)
{
    EXPECT_EQ(AbsolutePath(""), "");
    EXPECT_EQ(AbsolutePath("C:\\Velmora\\lib"), "C:\\Velmora\\lib");
    EXPECT_EQ(AbsoluteFolderPath("C:\\Velmora\\lib\\"), "C:\\Velmora\\lib");
    EXPECT_EQ(AbsoluteFolderPath("C:\\"), "C:\\");
}

#endif

}  // namespace
}  // namespace vmu
