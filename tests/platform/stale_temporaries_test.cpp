/*
 * Checks on systems other than Windows that temporary files left by a dead writer are removed and
 * others are kept. The tests build names from process ids, set file times back, and then run the
 * cleanup directly or through the start of a TestWindow.
 */
#include <gtest/gtest.h>

#include "platform/process_id.h"
#include "platform/stale_temporaries.h"
#include "support/temp_tree.h"
#include "support/test_window.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace vmu::test {
namespace {

/// The id of a process that has ended.
unsigned long EndedProcess()
{
    // The child exits at once and is then reaped. Without waitpid it would stay as a zombie and
    // its id would still count as a process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return static_cast<unsigned long>(child);
}

void MakeOld(const std::string& path)
{
    // Access and modification time in seconds since 1970, far enough back to count as quiet.
    const utimbuf old{1000000000, 1000000000};
    ASSERT_EQ(::utime(path.c_str(), &old), 0);
}

TEST(StaleTemporaries, OnlyOurFilesOfAnEndedWriterThatLieQuietAreRemoved)
{
    TempTree tree;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(CurrentProcessId());
    tree.text("Mod/velmora.ini.vmu-tmp-" + ended + "-3", "left by a killed writer");
    tree.text("Mod/fresh.vmu-tmp-" + ended + "-4", "just written");
    tree.text("Mod/b.vmu-tmp-" + running + "-1", "being written");
    for (const char* name : {"velmora.ini", "notes.vmu-tmp-", "a.vmu-tmp-x-1"}) {
        tree.text(std::string("Mod/") + name, "someone's");
    }
    // Everything but the "fresh" file is aged, so the running writer's file and the three others
    // must survive for their names, not for their age.
    for (const auto& [path, bytes] : tree.snapshot()) {
        if (path.find("fresh") == std::string::npos) {
            MakeOld(tree.path(path));
        }
    }

    // Only the file that is old, well named and of an ended writer goes.
    EXPECT_EQ(RemoveStaleTemporaries(tree.path("Mod")), 1);

    EXPECT_FALSE(tree.exists("Mod/velmora.ini.vmu-tmp-" + ended + "-3"));
    EXPECT_TRUE(tree.exists("Mod/fresh.vmu-tmp-" + ended + "-4"));
    EXPECT_TRUE(tree.exists("Mod/b.vmu-tmp-" + running + "-1"));
    EXPECT_TRUE(tree.exists("Mod/velmora.ini"));
    EXPECT_TRUE(tree.exists("Mod/notes.vmu-tmp-"));
    EXPECT_TRUE(tree.exists("Mod/a.vmu-tmp-x-1"));
}

TEST(StaleTemporaries, TheStartClearsTheFoldersItWritesInto)
{
    TestWindow t;
    t.dictionary("a.idx", "Alpha", 2);
    const std::string ended = std::to_string(EndedProcess());
    const std::string left[] = {"index.html.vmu-tmp-" + ended + "-1",
                                "Dictionaries/Temp/a.idx.vmu-tmp-" + ended + "-2",
                                "users/reader/viewtabs.cfg.vmu-tmp-" + ended + "-3"};
    for (const std::string& path : left) {
        t.tree.text(path, "x");
        MakeOld(t.tree.path(path));
    }
    // The leftovers lie in three different folders, and starting must clear them all.
    t.start();
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

}  // namespace
}  // namespace vmu::test
#endif
