/*
 * Checks that folder and name are joined with a single separator and split again, using the
 * platform's own separator throughout.
 */
#include <gtest/gtest.h>

#include "platform/path_join.h"

namespace vmu::test {
namespace {

const std::string sep(1, kPathSeparator);

TEST(PathJoin, PutsOneSeparatorBetweenFolderAndName)
{
    EXPECT_EQ(JoinPath("root", "RST"), "root" + sep + "RST");
    EXPECT_EQ(JoinPath("root" + sep, "RST"), "root" + sep + "RST");
    EXPECT_EQ(JoinPath("", "RST"), "RST");
    EXPECT_EQ(JoinPath(JoinPath("root", "Dictionaries"), "Temp"),
              "root" + sep + "Dictionaries" + sep + "Temp");
}

TEST(PathJoin, SplitsAPathIntoFolderAndLeaf)
{
    const std::string path = "root" + sep + "Мой модуль" + sep + "velmora";
    EXPECT_EQ(PathLeaf(path), "velmora");
    EXPECT_EQ(PathFolder(path), "root" + sep + "Мой модуль");
    EXPECT_EQ(PathLeaf("name"), "name");
    // A bare name has an empty folder, which JoinPath in turn accepts without adding a separator.
    EXPECT_EQ(PathFolder("name"), "");
}

}  // namespace
}  // namespace vmu::test
