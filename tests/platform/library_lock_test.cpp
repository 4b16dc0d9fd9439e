/*
 * Takes the lock on a library folder from one or two processes and checks what the next holder
 * finds and repairs. Most cases fork a child that takes the lock, notes its temporary files in a
 * journal, changes the tree and is killed. The parent then takes the lock itself, which replays
 * the journal: noted temporaries are removed, originals set aside are put back and committed
 * renames are finished. The last tests replace and copy files and check that permissions, owners
 * and content survive.
 */
#include <gtest/gtest.h>

#include "library/atomic_replace.h"
#include "library/library_change.h"
#include "platform/library_lock.h"
#include "platform/path_join.h"
#include "platform/real_file_system.h"
#include "support/temp_tree.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#endif

namespace vmu::test {
namespace {

TEST(LibraryLock, NestedChangesInOneProgramShareTheLock)
{
    TempTree tree;
    RealFileSystem fs;
    const LibraryChange outer(fs, tree.root(), 0);
    ASSERT_TRUE(outer.held());
    // A wait of 0 gives up at once, so the inner change could not succeed if the outer one's lock
    // counted against the same program.
    const LibraryChange inner(fs, tree.root(), 0);
    EXPECT_TRUE(inner.held());
}

TEST(LibraryLock, TheJournalNeverTouchesAFileThatIsNotOurTemporaryOne)
{
    TempTree tree;
    tree.text("velmora.ini", "keep\r\n");
    const std::string lockFile = library_lock::LockFilePath(tree.root());
    ASSERT_FALSE(lockFile.empty());
    {
        // A journal that names an ordinary file, as a damaged or hostile one might.
        RealFileSystem fs;
        // Acted on, the T line would delete velmora.ini and the C line would rename it to other;
        // the checks at the end ask that neither happens.
        ASSERT_TRUE(fs.writeFile(lockFile, "T\t" + tree.path("velmora.ini") + "\t\nC\t" +
                                               tree.path("velmora.ini") + "\t" +
                                               tree.path("other") + "\n"));
    }
    // Taking the lock is what replays a journal left behind, so this call alone puts the file at
    // risk.
    ASSERT_TRUE(library_lock::Acquire(tree.root(), 0));
    library_lock::Release(tree.root());
    EXPECT_EQ(tree.read("velmora.ini"), "keep\r\n");
    EXPECT_FALSE(tree.exists("other"));
}

#ifndef _WIN32
/// Runs the body in a child process that holds the library's lock and is then killed, as a
/// program killed in the middle of a change; returns once it is gone.
template <typename Body>
void KilledWhileHoldingTheLock(const std::string& root, Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        RealFileSystem fs;
        // Without the lock the child exits normally with 3, so the check for a killing signal
        // fails and shows the status.
        if (!fs.lockLibrary(root, 0)) {
            ::_exit(3);
        }
        // SIGKILL cannot be caught, so no destructor or exit handler runs after the body and its
        // half-made changes stay on the disk.
        body(fs);
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
}

TEST(LibraryLock, ASecondProgramWaitsAndThenGivesUpWhileTheLockIsHeld)
{
    TempTree tree;
    // The child reports over ready whether it holds the lock, and then waits on done. Without the
    // first pipe the parent might try the lock before the child has it; without the second the
    // child might end too early.
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        RealFileSystem fs;
        const bool held = fs.lockLibrary(tree.root(), 0);
        char c = held ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    RealFileSystem fs;
    // The change gives up after its short wait, and the temporary object is gone at the end of the
    // statement.
    EXPECT_FALSE(LibraryChange(fs, tree.root(), 100).held());
    (void)!::write(done[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // waitpid has returned, so the child's hold has ended with its process and the lock can be
    // had.
    EXPECT_TRUE(LibraryChange(fs, tree.root(), 2000).held());
    for (const int fd : {ready[0], ready[1], done[0], done[1]}) {
        ::close(fd);
    }
}

TEST(LibraryLock, TheNextHolderClearsWhatAKilledOneLeft)
{
    TempTree tree;
    tree.text("Mod/velmora.ini", "old\r\n");
    tree.text("Dictionaries/Temp/a.idx", "replaced\r\n");
    const std::string written = tree.path("Mod/velmora.ini.vmu-tmp-999999-1");
    const std::string aside = tree.path("Dictionaries/Temp/a.idx.vmu-tmp-999999-2");
    KilledWhileHoldingTheLock(tree.root(), [&](RealFileSystem& fs) {
        // Killed after writing the new descriptor beside the old one, and after setting a
        // dictionary aside that was to be replaced by a copy that never came.
        fs.noteTemporary(written, {});
        // The temporary is noted before it exists. Killed between the two steps, the program
        // leaves a note without a file, which does no harm; the other order could leave a file
        // that no journal names.
        fs.writeFile(written, "half");
        // The second argument says where the file came from, so the next holder moves it back.
        // When it is empty, as for the half-written file, the temporary is simply removed.
        fs.noteTemporary(aside, tree.path("Dictionaries/Temp/a.idx"));
        fs.renameFile(tree.path("Dictionaries/Temp/a.idx"), aside);
    });
    ASSERT_TRUE(tree.exists("Mod/velmora.ini.vmu-tmp-999999-1"));

    RealFileSystem fs;
    ASSERT_TRUE(LibraryChange(fs, tree.root(), 0).held());

    EXPECT_TRUE(tree.temporaryFiles().empty());
    EXPECT_EQ(tree.read("Mod/velmora.ini"), "old\r\n");
    EXPECT_EQ(tree.read("Dictionaries/Temp/a.idx"), "replaced\r\n");
}

TEST(LibraryLock, AfterAKilledInstallTheOldModuleIsBackAndTheUnpackedFolderGone)
{
    TempTree tree;
    tree.text("Mod/velmora.ini", "old\r\n");
    tree.text("Mod/book.htm", "old page\r\n");
    const std::string unpacked = tree.path("New.vmu-tmp-999999-1");
    const std::string aside = tree.path("Mod.vmu-tmp-999999-2");
    KilledWhileHoldingTheLock(tree.root(), [&](RealFileSystem& fs) {
        // Killed while unpacking one archive, and after setting a module aside that another
        // was to replace.
        fs.noteTemporary(unpacked, {});
        fs.createFolder(unpacked);
        // This file has no note of its own: the noted folder must be removed together with its
        // content.
        fs.writeFile(JoinPath(unpacked, "velmora.ini"), "half");
        fs.noteTemporary(aside, tree.path("Mod"));
        fs.renameFolder(tree.path("Mod"), aside);
    });
    ASSERT_TRUE(tree.exists("New.vmu-tmp-999999-1/velmora.ini"));
    // The module is really away at this point, so finding it later proves that it was moved back.
    ASSERT_FALSE(tree.exists("Mod"));

    RealFileSystem fs;
    ASSERT_TRUE(LibraryChange(fs, tree.root(), 0).held());

    EXPECT_TRUE(tree.temporaryFiles().empty());
    EXPECT_EQ(tree.read("Mod/velmora.ini"), "old\r\n");
    EXPECT_EQ(tree.read("Mod/book.htm"), "old page\r\n");
}

TEST(LibraryLock, ACommittedPairIsFinishedByTheNextHolder)
{
    TempTree tree;
    tree.text("users/u/velmora.ini", "old ini");
    tree.text("users/u/viewtabs.cfg", "old tabs");
    KilledWhileHoldingTheLock(tree.root(), [&](RealFileSystem& fs) {
        const std::string ini = tree.path("users/u/velmora.ini");
        const std::string tabs = tree.path("users/u/viewtabs.cfg");
        const std::string iniTemp = TemporaryPathBeside(ini);
        const std::string tabsTemp = TemporaryPathBeside(tabs);
        for (const auto& [temp, bytes] : {std::pair{iniTemp, "new ini"}, {tabsTemp, "new tabs"}}) {
            fs.noteTemporary(temp, {});
            fs.writeFile(temp, bytes);
        }
        // This is the point of no return: once both renames are in the journal, the next holder
        // finishes them instead of deleting the temporaries.
        fs.commitRenames({{iniTemp, ini}, {tabsTemp, tabs}});
        fs.renameFile(iniTemp, ini);  // killed before the second rename
    });
    ASSERT_EQ(tree.read("users/u/viewtabs.cfg"), "old tabs");

    RealFileSystem fs;
    // The first rename was already done, so its temporary no longer exists. Recovery has to pass
    // over it and still do the second, which turns "old tabs" into "new tabs".
    ASSERT_TRUE(LibraryChange(fs, tree.root(), 0).held());

    EXPECT_EQ(tree.read("users/u/velmora.ini"), "new ini");
    EXPECT_EQ(tree.read("users/u/viewtabs.cfg"), "new tabs");
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

TEST(LibraryLock, AnUncommittedPairIsTakenBack)
{
    TempTree tree;
    tree.text("users/u/velmora.ini", "old ini");
    KilledWhileHoldingTheLock(tree.root(), [&](RealFileSystem& fs) {
        const std::string temp = TemporaryPathBeside(tree.path("users/u/velmora.ini"));
        fs.noteTemporary(temp, {});
        // There is no commitRenames after this write, so the complete new content is still dropped
        // and the old file stays.
        fs.writeFile(temp, "new ini");
    });
    RealFileSystem fs;
    ASSERT_TRUE(LibraryChange(fs, tree.root(), 0).held());
    EXPECT_EQ(tree.read("users/u/velmora.ini"), "old ini");
    EXPECT_TRUE(tree.temporaryFiles().empty());
}

// ---- Permissions kept by every replace ----

struct ModeRow {
    const char* name;
    mode_t mode;
};

void PrintTo(const ModeRow& row, std::ostream* out)
{
    *out << row.name;
}

class KeptMode : public ::testing::TestWithParam<ModeRow> {};

TEST_P(KeptMode, AReplacedFileKeepsItsPermissions)
{
    TempTree tree;
    tree.text("file", "old");
    // chmod sets the mode exactly, whatever the umask. A new file made under a umask of 022 could
    // not come out as 0664, but as 0644, so that row fails if the mode is not carried over.
    ASSERT_EQ(::chmod(tree.path("file").c_str(), GetParam().mode), 0);
    RealFileSystem fs;
    ASSERT_TRUE(ReplaceFileAtomically(fs, tree.path("file"), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(tree.path("file").c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, GetParam().mode);
    EXPECT_EQ(tree.read("file"), "new");
}

INSTANTIATE_TEST_SUITE_P(Rows, KeptMode,
                         ::testing::Values(ModeRow{"ReadOnly", 0444}, ModeRow{"Private", 0600},
                                           ModeRow{"GroupWritable", 0664}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptOwner, TheSuperuserLeavesAReplacedFileItsOwnersAndGroups)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can write a file that another user owns";
    }
    TempTree tree;
    tree.text("file", "old");
    // The ids differ from the superuser's 0, so a replacement left with the writer's own ids would
    // be noticed.
    ASSERT_EQ(::chown(tree.path("file").c_str(), 65534, 65534), 0);
    RealFileSystem fs;
    ASSERT_TRUE(ReplaceFileAtomically(fs, tree.path("file"), "new"));
    struct stat info {};
    ASSERT_EQ(::stat(tree.path("file").c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
}

TEST(CopyFile, ReadsToTheEndAFileThatReportsNoSize)
{
    TempTree tree;
    RealFileSystem fs;
    // Files under /proc commonly report a size of 0, so a copy bounded by that size would be
    // empty. The check needs at least one environment variable to have been set when the program
    // started.
    ASSERT_TRUE(fs.copyFile("/proc/self/environ", tree.path("copy")));
    EXPECT_FALSE(tree.read("copy").empty());
}
#endif

}  // namespace
}  // namespace vmu::test
