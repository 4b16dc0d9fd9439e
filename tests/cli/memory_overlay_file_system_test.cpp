/*
 * Checks a file system that overlays a real one: what is changed through the overlay must be seen
 * when read back through it, while the temporary tree underneath stays as it was. The fixture
 * records the tree's contents at construction, and tests compare a fresh snapshot with that record
 * after their changes. A test on a large file puts a disk that records its largest read beneath
 * the overlay instead. The last two tests send an atomic writer's pieces through the overlay,
 * first to be kept there and then to be redirected to another writer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "cli/memory_overlay_file_system.h"
#include "library/atomic_replace.h"
#include "platform/path_join.h"
#include "platform/real_file_system.h"
#include "support/faulty_file_system.h"
#include "support/temp_tree.h"

namespace vmu::cli {
namespace {

using test::TempTree;

class MemoryOverlay : public ::testing::Test {
protected:
    MemoryOverlay()
    {
        tree.file("Dictionaries/a.idx", "A");
        tree.file("Mod/velmora.ini", "ini");
        // Taken once both files exist, so a later equal snapshot means nothing on disk was added,
        // changed or removed.
        before = tree.snapshot();
    }
    std::string at(const std::string& relative) const { return tree.path(relative); }
    // The extension is in capitals while the files end in ".idx", so the non-empty listing
    // expected after a rename also depends on matching without regard to case.
    std::vector<std::string> idxFiles() { return overlay.listFiles(at("Dictionaries"), ".IDX"); }

    TempTree tree;
    RealFileSystem disk;
    // Must stay declared after disk: members are initialised in declaration order, and the overlay
    // is built from it.
    MemoryOverlayFileSystem overlay{disk};
    std::map<std::string, std::string> before;
};

TEST_F(MemoryOverlay, AtomicReplaceIsSeenInMemoryAndNotOnDisk)
{
    ASSERT_TRUE(ReplaceFileAtomically(overlay, at("Mod/velmora.ini"), "new"));
    EXPECT_EQ(overlay.readFile(at("Mod/velmora.ini")), "new");
    EXPECT_EQ(overlay.written(at("Mod/velmora.ini")), "new");
    EXPECT_TRUE(overlay.isFile(at("Mod/velmora.ini")));
    EXPECT_EQ(tree.snapshot(), before);
}

TEST_F(MemoryOverlay, TheStartOfAFileComesFromMemoryOnceChangedAndFromTheDiskBefore)
{
    // Two of the three bytes of "ini" are asked for: bytes stops at the limit, while size still
    // gives the whole length.
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(at("Mod/velmora.ini"), 2)->bytes, "in");
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(at("Mod/velmora.ini"), 2)->size, 3u);
    ASSERT_TRUE(ReplaceFileAtomically(overlay, at("Mod/velmora.ini"), "changed"));
    const std::optional<FilePrefix> changed =
        overlay.readOrdinaryFilePrefix(at("Mod/velmora.ini"), 4);
    ASSERT_TRUE(changed.has_value());
    EXPECT_EQ(changed->bytes, "chan");
    EXPECT_EQ(changed->size, 7u);
    // A limit beyond the end is no error; it yields the seven bytes there are.
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(at("Mod/velmora.ini"), 100)->bytes, "changed");
    ASSERT_TRUE(overlay.removeFile(at("Mod/velmora.ini")));
    // The file still exists on disk, so a removal must hide it and not let the read fall through.
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(at("Mod/velmora.ini"), 100), std::nullopt);
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(at("Mod"), 100), std::nullopt);
    EXPECT_EQ(tree.snapshot(), before);
}

TEST(MemoryOverlayOfLargeFiles, ARenamedOrCopiedFileIsReadOnlyAsFarAsAReaderAsks)
{
    // A rehearsed move of a huge descriptor must not hold it in memory.
    TempTree tree;
    // 1 << 20 is 1048576 bytes, far above the 10 asked for below, so a rename or copy that loaded
    // the contents would show in largestRead().
    const std::string big(1 << 20, 'x');
    tree.file("Mod/velmora.ini", big);
    test::FaultyFileSystem disk;
    MemoryOverlayFileSystem overlay{disk};
    const std::string ini = tree.path("Mod/velmora.ini");
    const std::string reserve = tree.path("Mod/velmora");
    ASSERT_TRUE(overlay.renameFile(ini, reserve));
    ASSERT_TRUE(overlay.copyFile(reserve, tree.path("Mod/copy")));
    EXPECT_FALSE(overlay.isFile(ini));
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(reserve, 10)->bytes, "xxxxxxxxxx");
    // The copy was made from a renamed path, so its size must be traced back through reserve to
    // the file still named ini on disk.
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(tree.path("Mod/copy"), 10)->size, big.size());
    // Has to precede the readFile below, which asks for the whole megabyte.
    EXPECT_LE(disk.largestRead(), 10u);
    EXPECT_EQ(overlay.readFile(reserve), big);
    // A rename back leaves the disk's own file seen as it is.
    ASSERT_TRUE(overlay.renameFile(reserve, ini));
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(ini, 3)->bytes, "xxx");
    EXPECT_FALSE(overlay.renameFile(tree.path("Mod/missing"), reserve));
    // The tree reads the disk directly, bypassing the overlay.
    EXPECT_EQ(tree.readText("Mod/velmora.ini"), big);
    EXPECT_FALSE(tree.exists("Mod/velmora"));
}

TEST_F(MemoryOverlay, MoveOfAFileBetweenFoldersShowsInTheListings)
{
    // Copy and then remove make up the move. The listings must add a name the disk lacks in one
    // folder and drop one it still has in the other.
    ASSERT_TRUE(overlay.copyFile(at("Dictionaries/a.idx"), at("Mod/a.idx")));
    ASSERT_TRUE(overlay.removeFile(at("Dictionaries/a.idx")));
    EXPECT_TRUE(idxFiles().empty());
    EXPECT_EQ(overlay.listFiles(at("Mod"), ".idx"), std::vector<std::string>{"a.idx"});
    EXPECT_FALSE(overlay.isFile(at("Dictionaries/a.idx")));
    EXPECT_FALSE(overlay.readFile(at("Dictionaries/a.idx")));
    // A second removal fails because the overlay already counts the file as gone, though the disk
    // still holds it.
    EXPECT_FALSE(overlay.removeFile(at("Dictionaries/a.idx")));
    EXPECT_EQ(tree.snapshot(), before);
}

TEST_F(MemoryOverlay, RenameReplacesTheTargetAndRemovesTheSource)
{
    // The source exists only in memory and the target only on disk, so the rename must cover "A"
    // with "B" and leave one name listed.
    ASSERT_TRUE(overlay.writeFile(at("Dictionaries/b.idx"), "B"));
    ASSERT_TRUE(overlay.renameFile(at("Dictionaries/b.idx"), at("Dictionaries/a.idx")));
    EXPECT_EQ(overlay.readFile(at("Dictionaries/a.idx")), "B");
    EXPECT_EQ(idxFiles(), std::vector<std::string>{"a.idx"});
    EXPECT_EQ(tree.snapshot(), before);
}

TEST_F(MemoryOverlay, RefusesWhatTheDiskWouldRefuse)
{
    EXPECT_FALSE(overlay.writeFile(at("Missing/x"), "x"));
    EXPECT_FALSE(overlay.writeFile(at("Mod"), "x"));
    EXPECT_FALSE(overlay.copyFile(at("Mod/none"), at("Mod/x")));
    EXPECT_FALSE(overlay.renameFile(at("Mod/none"), at("Mod/x")));
    EXPECT_FALSE(overlay.removeFile(at("Mod/none")));
    EXPECT_FALSE(overlay.removeFile(at("Mod")));
    // Refused operations must leave no trace, or an overlay without effects would report changes.
    EXPECT_FALSE(overlay.changed());
}

}  // namespace
}  // namespace vmu::cli

namespace vmu::cli {
namespace {

class MemoryOverlayPieces : public MemoryOverlay {};

TEST_F(MemoryOverlayPieces, AFileWrittenInPiecesIsReadWholeAndItsRenameKeepsThem)
{
    AtomicFileWriter writer(overlay, at("index.html"));
    ASSERT_TRUE(writer.append("<html>"));
    ASSERT_TRUE(writer.append(std::string(1000, 'x')));
    ASSERT_TRUE(writer.commit());
    const std::string page = "<html>" + std::string(1000, 'x');
    EXPECT_EQ(overlay.written(at("index.html")), page);
    EXPECT_EQ(overlay.readFile(at("index.html")), page);
    // Four bytes end inside the first piece, which is six bytes long.
    EXPECT_EQ(overlay.readOrdinaryFilePrefix(at("index.html"), 4)->bytes, "<htm");
    EXPECT_EQ(tree.snapshot(), before);
}

TEST_F(MemoryOverlayPieces, RedirectedPiecesGoToTheWriterGivenAndNotIntoMemory)
{
    TempTree out;
    bool written = false;
    // The callback captures locals by reference, so out and written must live until the writer has
    // committed.
    overlay.redirectPieces(at("index.html"), [&] {
        struct Into final : IPieceWriter {
            Into(IFileSystem& fs, const std::string& path, bool& done)
                : writer(fs, path), done(done)
            {
            }
            bool append(std::string_view bytes) override { return writer.append(bytes); }
            // Stores the result as well as returning it, so written turns true only when the inner
            // commit succeeds.
            bool finish() override { return done = writer.commit(); }
            AtomicFileWriter writer;
            bool& done;
        };
        // Built on disk and not on overlay; otherwise the pieces would come back into memory.
        return std::make_unique<Into>(disk, out.path("page.html"), written);
    });
    AtomicFileWriter writer(overlay, at("index.html"));
    ASSERT_TRUE(writer.append("<html>"));
    ASSERT_TRUE(writer.append("</html>"));
    ASSERT_TRUE(writer.commit());
    EXPECT_TRUE(written);
    EXPECT_EQ(out.read("page.html"), "<html></html>");
    EXPECT_EQ(overlay.written(at("index.html")), "");
    EXPECT_EQ(tree.snapshot(), before);
    EXPECT_TRUE(out.temporaryFiles().empty());
}

}  // namespace
}  // namespace vmu::cli
