// Real faults of a Linux disk: files and folders that refuse changes even to root, a full
// file system, files that vanish or are replaced between the listing and the command, and
// symbolic links where descriptors should be.

#ifdef __linux__

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "disk_tools.h"
#include "platform/i_dialogs.h"
#include "reliability_library.h"
#include "window/contours.h"
#include "window/keys.h"

namespace vmu::test {
namespace {

namespace fs = std::filesystem;

// The contour where F8 opens the category check list instead of asking for a language; a second F8
// there asks for a new category name.
constexpr int kOtherBooks = 2;
// Not an index: startOn() turns it into the last entry of Combo1, so the tests need not know how
// many contours there are.
constexpr int kHelpEntry = -1;

// The tests share one pattern: build the library, set the fault, start the window, take a
// snapshot, give one command, and compare the tree with the snapshot. The snapshot has to come
// after the test's own changes to the tree, or they would be taken for changes made by the
// command.
class DiskFaults : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Undone here and again by the members' destructors, so that the tree can be removed
        // whatever the test did.
        immutable.release();
        // Comes after the release, because chattr finds the files by path, and paths on the
        // mounted disk are gone once it is unmounted. Calling both again from the destructors does
        // nothing, since each forgets its paths when it has run.
        disk.unmount();
    }

    /// Makes the path refuse changes, or marks the test skipped where the machine cannot; the
    /// test then checks IsSkipped() and returns.
    void makeImmutable(const std::string& relative)
    {
        // GTEST_SKIP only returns from this helper, not from the test that called it, which is why
        // the callers ask IsSkipped() themselves. A test that went on without the attribute would
        // see the command succeed and fail for the wrong reason.
        if (!immutable.add(t.tree.path(relative))) {
            GTEST_SKIP() << "chattr +i is refused here (needs root and a file system with the "
                            "immutable attribute): "
                         << relative;
        }
    }

    /// Starts the window on a contour (the help entry for kHelpEntry) and selects an entry.
    void startOn(int contour, int list = 0, int index = 0)
    {
        // The window is started before Combo1 is asked for its last entry.
        t.start();
        t.input().chooseContour(contour == kHelpEntry ? t.window().Combo1.last() : contour);
        // A list too short for the index is left without a click, so a contour with no entries can
        // be opened too, as ADanglingLinkIsNoDescriptor does.
        if (index < t.window().List1[list].count()) {
            t.input().clickListEntry(list, index);
        }
    }

    // Exactly one warning is expected over the whole test, so a warning during the start fails it
    // as well. Tests that give two failing commands make their own comparison.
    void expectUnchangedAndWarned(const std::map<std::string, std::string>& before)
    {
        EXPECT_EQ(t.tree.snapshot(), before);
        EXPECT_TRUE(t.tree.temporaryFiles().empty());
        EXPECT_EQ(t.dialogs.warnings.size(), 1u);
    }

    // Declared before the other two and so destroyed after them: the disk is unmounted and the
    // attributes are cleared while the tree is still there.
    TestWindow t;
    ImmutableFiles immutable;
    SmallDisk disk;
};

// ---- Files and folders that refuse changes ----

TEST_F(DiskFaults, AnImmutableDescriptorKeepsItsLanguageAndTheUserIsWarned)
{
    // The library is built before the attribute is set, since an immutable file or folder would
    // refuse the builder's own writes.
    BuildReliabilityLibrary(t);
    makeImmutable("Rst/velmora.ini");
    if (IsSkipped()) {
        return;
    }
    // Rst is the one installed Bible of this library, so the first entry, which startOn() selects,
    // is the module whose descriptor was made immutable.
    startOn(contours::Bibles);
    const auto before = t.tree.snapshot();
    t.dialogs.inputAnswers.push_back("English");

    t.input().press(keys::F8);

    expectUnchangedAndWarned(before);
}

TEST_F(DiskFaults, AnImmutableModuleFolderKeepsItsCategoriesAndLeavesNoTemporaryFile)
{
    BuildReliabilityLibrary(t);
    // Only the folder is immutable. The descriptor in it could still be overwritten in place, but
    // no file can be created, renamed or removed beside it, so a save that goes through a
    // temporary file fails here at its first step.
    makeImmutable("Alpha");
    if (IsSkipped()) {
        return;
    }
    startOn(kOtherBooks);
    t.input().press(keys::F8);
    t.input().toggleCheck(1);
    // Taken after the toggle, so that the comparison covers what the click on the command button
    // does.
    const auto before = t.tree.snapshot();

    t.input().clickCommand1();

    expectUnchangedAndWarned(before);
}

TEST_F(DiskFaults, AnImmutableDescriptorIsNotMovedAndBothListsStay)
{
    BuildReliabilityLibrary(t);
    makeImmutable("Rst/velmora.ini");
    if (IsSkipped()) {
        return;
    }
    startOn(contours::Bibles);
    // Both panes are recorded as well as the tree, because a failed move could leave the files
    // right and still shift the entry from one list to the other.
    const auto installed = t.entries(0);
    const auto reserve = t.entries(1);
    const auto before = t.tree.snapshot();

    t.input().press(keys::F6);

    // The copy is made and taken back once the descriptor refuses to go.
    expectUnchangedAndWarned(before);
    EXPECT_EQ(t.entries(0), installed);
    EXPECT_EQ(t.entries(1), reserve);
}

TEST_F(DiskFaults, AnImmutableReserveFolderKeepsTheDictionaryInstalled)
{
    BuildReliabilityLibrary(t);
    // The reserve folder accepts no new name, so neither a rename into it nor a copy can succeed.
    makeImmutable("Dictionaries/Temp");
    if (IsSkipped()) {
        return;
    }
    startOn(contours::Dictionaries);
    const auto before = t.tree.snapshot();

    t.input().press(keys::F6);

    expectUnchangedAndWarned(before);
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"names.idx"}));
}

TEST_F(DiskFaults, AnImmutableRootFolderKeepsTheCategoryListFileAndTheUserIsWarned)
{
    BuildReliabilityLibrary(t);
    // The empty relative path is the root itself. The attribute does not reach into subfolders:
    // files directly in the root cannot be created, renamed or removed, while module folders still
    // take changes.
    makeImmutable("");
    if (IsSkipped()) {
        return;
    }
    startOn(kOtherBooks);
    t.input().press(keys::F8);
    t.dialogs.inputAnswers.push_back("Новая");
    const auto before = t.tree.snapshot();

    t.input().press(keys::F8);

    expectUnchangedAndWarned(before);
    // The list in the window holds the new name until the program ends.
    EXPECT_EQ(t.window().lstCheck.count(), 4);
}

TEST_F(DiskFaults, AnImmutableRootFolderKeepsTheOldContentsPageAndOpensNothing)
{
    BuildReliabilityLibrary(t);
    // Stored before the root is made immutable; afterwards no file could be created there.
    t.tree.text("index.html", "<html>старое</html>");
    makeImmutable("");
    if (IsSkipped()) {
        return;
    }
    startOn(contours::Bibles);
    const auto before = t.tree.snapshot();
    // Yes chooses the form written to index.html, the page stored above; No would choose index.htm
    // and leave this page out of the test.
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);

    t.input().press(keys::F2);

    expectUnchangedAndWarned(before);
    EXPECT_TRUE(t.shell.opened.empty());
}

TEST_F(DiskFaults, AnImmutableUserFolderRecordsNothingAndTheHostStartsAllTheSame)
{
    BuildReliabilityLibrary(t);
    StoreHostName(t);
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nLastAddress = go Kjv\r\n");
    makeImmutable("users/reader");
    if (IsSkipped()) {
        return;
    }
    startOn(contours::Bibles);
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    expectUnchangedAndWarned(before);
    // The record of the launch is optional and the launch is not: the failure gives a warning, but
    // the host is still started once.
    EXPECT_EQ(t.shell.started.size(), 1u);
}

TEST_F(DiskFaults, AnImmutableTabListPutsTheUserConfigurationBack)
{
    BuildReliabilityLibrary(t);
    StoreHostName(t);
    t.tree.text("users/reader/velmora.ini", "[Main]\r\nLastAddress = go Kjv\r\n");
    // The length is given because the bytes contain zeros; without it the string would end after
    // the first letter.
    t.tree.file("users/reader/viewtabs.cfg", std::string("o\0l\0d\0", 6));
    // Only the tab list is immutable, and the configuration beside it can still be written. An
    // unchanged tree therefore means that no part of the record stays in the configuration when
    // the tab list fails.
    makeImmutable("users/reader/viewtabs.cfg");
    if (IsSkipped()) {
        return;
    }
    startOn(contours::Bibles);
    const auto before = t.tree.snapshot();

    t.input().press(keys::F12);

    expectUnchangedAndWarned(before);
}

TEST_F(DiskFaults, AnImmutableObsoleteDescriptorIsListedRepairedInMemoryAndLeftAsItIs)
{
    BuildReliabilityLibrary(t);
    t.module("Delta", Book("Дельта", "Cathegories = :A|\r\n"));
    makeImmutable("Delta/velmora.ini");
    if (IsSkipped()) {
        return;
    }
    t.start();
    const auto before = t.tree.snapshot();

    t.input().chooseContour(3);  // the category A

    // Delta is found under the category A although its file still has the obsolete line, so the
    // listing works from the repaired text in memory. The repair that could not be saved passes
    // without a warning.
    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Alpha", "Delta"}));
    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST_F(DiskFaults, AModuleInAnAppendOnlyFolderIsNotMovedAndNothingIsLeftBehind)
{
    // The folder takes new files but lets none be renamed or removed: a move by copy would
    // leave its copy there for good, and a warning saying that nothing changed would be false.
    BuildReliabilityLibrary(t);
    // Calls add() directly, because makeImmutable() sets the attribute "i", which would refuse the
    // new file as well.
    if (!immutable.add(t.tree.path("Rst"), "a")) {
        GTEST_SKIP() << "chattr +a is refused here (needs root and a file system with it)";
    }
    startOn(contours::Bibles);
    const auto before = t.tree.snapshot();

    t.input().press(keys::F6);

    expectUnchangedAndWarned(before);
}

// ---- A full disk ----

/// A library on a small file system that has no room left.
class FullDisk : public DiskFaults {
protected:
    void SetUp() override
    {
        // Mounted before anything is built: a mount hides what the folder held, so a library built
        // earlier would vanish from view and would not lie on the small disk.
        if (!disk.mount(t.tree.root(), "64k")) {
            GTEST_SKIP() << "mounting a tmpfs is refused here (needs root): " << t.tree.root();
        }
        BuildReliabilityLibrary(t);
        StoreHostName(t);
        t.tree.text("users/reader/velmora.ini", "[Main]\r\nLastAddress = go Kjv\r\n");
    }

    /// Fills the disk once the window has done its listing.
    void fill()
    {
        // Has to follow startOn(). The filler is part of the snapshot taken next, so it does not
        // count as a change.
        disk.fill(t.tree.path("filler"));
        before = t.tree.snapshot();
    }

    // Empty until fill() has run, so a test must call fill() before it compares anything with
    // this.
    std::map<std::string, std::string> before;
};

// Without free blocks a tmpfs can still create an empty file; it is the writing that fails. That
// is how a temporary file could be left behind, which the shared check looks for.
TEST_F(FullDisk, TheLanguageIsNotWrittenAndTheDescriptorStaysWhole)
{
    startOn(contours::Bibles);
    fill();
    t.dialogs.inputAnswers.push_back("English");

    t.input().press(keys::F8);

    expectUnchangedAndWarned(before);
}

TEST_F(FullDisk, TheCategoryListIsNotWrittenAndStaysWhole)
{
    startOn(kOtherBooks);
    // The check list is opened while there is still room, so that the second F8 is the command
    // that meets the full disk.
    t.input().press(keys::F8);
    fill();
    t.dialogs.inputAnswers.push_back("Новая");

    t.input().press(keys::F8);

    expectUnchangedAndWarned(before);
}

TEST_F(FullDisk, AModuleMovesAllTheSameByARenameThatNeedsNoRoom)
{
    startOn(contours::Bibles);
    // Read before the move, since the entry leaves this list with it.
    const std::string item = t.window().List1[0].selectedText();
    fill();

    t.input().press(keys::F6);

    // The expected tree is the old one with a single key renamed, for example Rst/velmora.ini to
    // Rst/velmora with the same bytes. A rename writes no file data, so it works where a copy
    // would not.
    auto after = before;
    after[item + "/velmora"] = after.at(item + "/velmora.ini");
    after.erase(item + "/velmora.ini");
    EXPECT_EQ(t.tree.snapshot(), after);
    EXPECT_TRUE(t.dialogs.warnings.empty());
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

TEST_F(FullDisk, TheLaunchRecordsNothingAndTheHostStartsAllTheSame)
{
    startOn(contours::Bibles);
    fill();

    t.input().press(keys::F12);

    expectUnchangedAndWarned(before);
    EXPECT_EQ(t.shell.started.size(), 1u);
}

TEST_F(FullDisk, TheContentsPageIsNotWrittenAndNothingIsOpened)
{
    startOn(kHelpEntry);
    fill();
    // No chooses the form written to index.htm, the other page than in the immutable root test.
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::No);

    t.input().press(keys::F2);

    expectUnchangedAndWarned(before);
    EXPECT_TRUE(t.shell.opened.empty());
}

TEST_F(FullDisk, AfterRoomIsMadeTheSameCommandSucceeds)
{
    startOn(contours::Bibles);
    fill();
    t.dialogs.inputAnswers.push_back("English");
    t.input().press(keys::F8);
    fs::remove(t.tree.path("filler"));
    // The first F8 has used up the first answer, so the repeated command needs its own. The
    // warning count is not checked here, because the first attempt is meant to warn.
    t.dialogs.inputAnswers.push_back("English");

    t.input().press(keys::F8);

    // The line breaks on both sides make this match a whole line rather than part of a longer one.
    EXPECT_NE(t.tree.readText("Rst/velmora.ini").find("\r\n// Language = English\r\n"),
              std::string::npos);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
}

// ---- Files changed by another program between the listing and the command ----

TEST_F(DiskFaults, ADescriptorThatVanishedIsNotCreatedAgainByTheLanguageEntry)
{
    BuildReliabilityLibrary(t);
    startOn(contours::Bibles);
    fs::remove(t.tree.path("Rst/velmora.ini"));
    // Taken after the removal, so an equal tree afterwards proves that the command has not brought
    // the descriptor back.
    const auto before = t.tree.snapshot();
    t.dialogs.inputAnswers.push_back("English");

    t.input().press(keys::F8);

    expectUnchangedAndWarned(before);
}

TEST_F(DiskFaults, ADescriptorThatVanishedIsNotCreatedAgainByTheCategorySave)
{
    BuildReliabilityLibrary(t);
    startOn(kOtherBooks);
    t.input().press(keys::F8);
    t.input().toggleCheck(1);
    fs::remove(t.tree.path("Alpha/velmora.ini"));
    const auto before = t.tree.snapshot();

    t.input().clickCommand1();

    expectUnchangedAndWarned(before);
}

TEST_F(DiskFaults, AModuleWhoseDescriptorVanishedIsNotMoved)
{
    BuildReliabilityLibrary(t);
    startOn(contours::Bibles);
    fs::remove(t.tree.path("Rst/velmora.ini"));
    const auto before = t.tree.snapshot();

    t.input().press(keys::F6);

    expectUnchangedAndWarned(before);
}

/// Another program writes a new file and renames it over the old one, as editors do.
void ReplaceLikeAnEditor(const TempTree& tree, const std::string& relative, const std::string& utf8)
{
    // Written beside the old file, so that the rename stays within one file system and replaces it
    // in a single step. The ".new" name is gone afterwards and does not show up in later
    // snapshots.
    tree.text(relative + ".new", utf8);
    fs::rename(tree.path(relative + ".new"), tree.path(relative));
}

TEST_F(DiskFaults, AReplacedDescriptorGetsTheLanguageAndKeepsEveryLineOfTheReplacement)
{
    BuildReliabilityLibrary(t);
    startOn(contours::Bibles);
    const std::string replacement =
        TestWindow::descriptor("Синодальный, правка", true, 77, "// Language = Русский\r\n");
    ReplaceLikeAnEditor(t.tree, "Rst/velmora.ini", replacement);
    t.dialogs.inputAnswers.push_back("English");

    t.input().press(keys::F8);

    std::string expected = replacement;
    // Positions and lengths are in UTF-8 bytes: the 14 bytes of the old value give way to 7, and
    // the rest of the replacement must come back as it was written.
    expected.replace(expected.find("Русский"), std::string("Русский").size(), "English");
    EXPECT_EQ(t.tree.readText("Rst/velmora.ini"), expected);
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

TEST_F(DiskFaults, AReplacedDescriptorIsMovedWithTheReplacementsBytes)
{
    BuildReliabilityLibrary(t);
    startOn(contours::Bibles);
    ReplaceLikeAnEditor(t.tree, "Rst/velmora.ini", TestWindow::descriptor("Правка", true, 1));
    // Read as raw bytes, because a move has to keep the file exactly and not merely its decoded
    // text.
    const std::string bytes = t.tree.read("Rst/velmora.ini");

    t.input().press(keys::F6);

    EXPECT_FALSE(t.tree.exists("Rst/velmora.ini"));
    EXPECT_EQ(t.tree.read("Rst/velmora"), bytes);
}

TEST_F(DiskFaults, ADescriptorReplacedByAFolderIsLeftAloneAndTheUserIsWarned)
{
    BuildReliabilityLibrary(t);
    startOn(contours::Bibles);
    fs::remove(t.tree.path("Rst/velmora.ini"));
    t.tree.dir("Rst/velmora.ini");
    const auto before = t.tree.snapshot();
    t.dialogs.inputAnswers.push_back("English");

    t.input().press(keys::F8);
    // A bare rename would move a folder as readily as a file, so the unchanged tree shows that the
    // move refuses what is not a file. Each of the two commands warns once, which gives the 2
    // below.
    t.input().press(keys::F6);

    EXPECT_EQ(t.tree.snapshot(), before);
    EXPECT_TRUE(t.tree.temporaryFiles().empty());
    EXPECT_EQ(t.dialogs.warnings.size(), 2u);
}

TEST_F(DiskFaults, ACategoryListReplacedMeanwhileIsRewrittenFromTheWindowsList)
{
    // The list file is read once at start-up; what the window holds is what it writes.
    BuildReliabilityLibrary(t);
    startOn(kOtherBooks);
    t.input().press(keys::F8);
    ReplaceLikeAnEditor(t.tree, "categories.lst", "X\r\nY\r\n");
    // Makes row 0 current; the new name goes in before it, so A, B, C becomes Новая, A, B, C.
    // Neither X nor Y from the replaced file may appear.
    t.window().onCheckCurrentChanged(0);
    t.dialogs.inputAnswers.push_back("Новая");

    t.input().press(keys::F8);

    EXPECT_EQ(t.tree.readText("categories.lst"), "Новая\r\nA\r\nB\r\nC\r\n");
}

// ---- Symbolic links where descriptors should be ----

/// A library whose Bible Rst has its descriptor as a link to a file outside the tree.
class LinkedDescriptor : public DiskFaults {
protected:
    void SetUp() override
    {
        BuildReliabilityLibrary(t);
        fs::remove(t.tree.path("Rst/velmora.ini"));
        outside.text("velmora.ini", TestWindow::descriptor("Снаружи", true, 5));
        // The place has to be free, since creating a symbolic link fails where a file already
        // exists.
        fs::create_symlink(outside.path("velmora.ini"), t.tree.path("Rst/velmora.ini"));
        targetBytes = outside.read("velmora.ini");
    }

    bool isLink(const std::string& relative) const
    {
        // symlink_status looks at the link itself; status would follow it and report the target's
        // kind.
        return fs::is_symlink(fs::symlink_status(t.tree.path(relative)));
    }

    // A second tree of its own, so its files are not in the snapshots of the library and have to
    // be compared separately.
    TempTree outside;
    std::string targetBytes;
};

TEST_F(LinkedDescriptor, IsFollowedForListingAndTheInfoPane)
{
    startOn(contours::Bibles);

    EXPECT_EQ(t.entries(0), (std::vector<std::string>{"Rst"}));
    // A match at position 0 means that the pane's text begins with the title read through the
    // link.
    EXPECT_EQ(t.window().Text1.text().rfind("Снаружи", 0), 0u) << t.window().Text1.text();
}

TEST_F(LinkedDescriptor, AnEditReplacesTheLinkByTheEditedFileAndNeverWritesThroughIt)
{
    startOn(contours::Bibles);
    t.dialogs.inputAnswers.push_back("English");

    t.input().press(keys::F8);

    EXPECT_FALSE(isLink("Rst/velmora.ini"));
    // The title comes from the target, so the new file is an edited copy of it and not a fresh
    // descriptor with the language alone.
    EXPECT_NE(t.tree.readText("Rst/velmora.ini").find("BibleName = Снаружи"), std::string::npos);
    EXPECT_NE(t.tree.readText("Rst/velmora.ini").find("// Language = English"), std::string::npos);
    EXPECT_EQ(outside.read("velmora.ini"), targetBytes);
}

TEST_F(LinkedDescriptor, AMoveRenamesTheLinkAndLeavesItsTargetAlone)
{
    startOn(contours::Bibles);

    t.input().press(keys::F6);

    // Asked through symlink_status, since a plain exists() follows links and would also say no to
    // a link left dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(t.tree.path("Rst/velmora.ini"))));
    EXPECT_TRUE(isLink("Rst/velmora"));
    EXPECT_EQ(fs::read_symlink(t.tree.path("Rst/velmora")), fs::path(outside.path("velmora.ini")));
    EXPECT_EQ(t.tree.read("Rst/velmora"), targetBytes);
    EXPECT_EQ(outside.read("velmora.ini"), targetBytes);
    EXPECT_TRUE(outside.exists("velmora.ini"));
}

TEST_F(LinkedDescriptor, ALinkedContentsPageIsReplacedAndItsTargetKept)
{
    outside.text("index.html", "<html>чужая страница</html>");
    fs::create_symlink(outside.path("index.html"), t.tree.path("index.html"));
    startOn(contours::Bibles);
    t.dialogs.questionAnswers.push_back(IDialogs::Answer::Yes);

    t.input().press(keys::F2);

    EXPECT_FALSE(isLink("index.html"));
    EXPECT_NE(t.tree.readText("index.html").find("Снаружи"), std::string::npos);
    EXPECT_EQ(outside.readText("index.html"), "<html>чужая страница</html>");
}

TEST_F(LinkedDescriptor, ADanglingLinkIsNoDescriptor)
{
    // The link itself stays in the module folder; only what it points to is gone.
    fs::remove(outside.path("velmora.ini"));

    startOn(contours::Bibles);

    EXPECT_TRUE(t.entries(0).empty());
}

TEST_F(LinkedDescriptor, ALinkedTabListIsReplacedAndItsTargetKept)
{
    StoreHostName(t);
    outside.file("viewtabs.cfg", std::string("o\0l\0d\0", 6));
    fs::create_symlink(outside.path("viewtabs.cfg"), t.tree.path("users/reader/viewtabs.cfg"));
    startOn(contours::Bibles);

    t.input().press(keys::F12);

    EXPECT_FALSE(isLink("users/reader/viewtabs.cfg"));
    const std::string tabs = t.tree.read("users/reader/viewtabs.cfg");
    // The file must end with the six bytes of the link's target: the old tabs were read through
    // the link and kept at the end of the new file.
    EXPECT_EQ(tabs.substr(tabs.size() - 6), std::string("o\0l\0d\0", 6));
    EXPECT_EQ(outside.read("viewtabs.cfg"), std::string("o\0l\0d\0", 6));
    EXPECT_TRUE(t.dialogs.warnings.empty());
}

}  // namespace
}  // namespace vmu::test

#endif  // __linux__
