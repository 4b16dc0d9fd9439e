/*
 * Checks that the window title ends in the last folder of the library's path, with or without a
 * trailing separator.
 */
#include <gtest/gtest.h>

#include "window/window_caption.h"

namespace vmu {
namespace {

TEST(WindowCaption, NamesTheLibrarysFolderAfterTheProgram)
{
    EXPECT_EQ(WindowCaption("/home/reader/Velmora"), "Менеджер модулей — Velmora");
    EXPECT_EQ(WindowCaption("/home/reader/Velmora/"), "Менеджер модулей — Velmora");
    // Without a path the dash goes too.
    EXPECT_EQ(WindowCaption(""), "Менеджер модулей");
}

TEST(WindowCaption, TheRootOfTheFileSystemIsNamedWhole)
{
    // A root has no last folder to name.
    EXPECT_EQ(LibraryFolderName("/"), "/");
#ifdef _WIN32
    EXPECT_EQ(LibraryFolderName("C:\\"), "C:\\");
    EXPECT_EQ(LibraryFolderName("D:\\Библия\\Velmora"), "Velmora");
#endif
}

}  // namespace
}  // namespace vmu
