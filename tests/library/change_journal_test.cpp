/*
 * Checks the undo journal from both ends: its stored form, and the recording of changes through
 * scopes. The encoding tests turn a sample journal into bytes and back and feed damaged bytes to
 * the decoder. The recording tests open a JournalScope on a temporary root, report changes under
 * that same root, let the scope end and then read the journal back. The order matters, because an
 * operation can be read only once its outermost scope has closed. The limit tests show the oldest
 * operations being dropped first.
 */
#include "library/change_journal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/real_file_system.h"
#include "support/temp_tree.h"

namespace vmu::test {
namespace {

JournalOperation Rewrite(const std::string& description, const std::string& path,
                         const std::string& bytes)
{
    JournalStep step;
    step.path = path;
    step.hadOld = true;
    step.oldBytes = "old";
    step.newBytes = bytes;
    return {description, {step}};
}

Journal Sample()
{
    JournalStep rename;
    rename.kind = JournalStep::Kind::Rename;
    rename.path = "/lib/Rst/velmora.ini";
    rename.target = "/lib/Rst/velmora";
    rename.hadOld = true;
    // The explicit length of 25 keeps the bytes after the NUL; built from the bare literal, the
    // string would end after "bytes". The line breaks and the "O 1 2" line look like journal
    // syntax, so a decoder that split stored bytes at line ends would misread them.
    rename.oldBytes = std::string("bytes\0with\r\nbreaks\nO 1 2\n", 25);
    JournalStep created;
    created.path = "/lib/categories.lst";
    created.newBytes = "A\r\n";
    Journal journal;
    journal.done.push_back({"перенос «Rst» в резерв", {rename, created}});
    // The bytes C0 and C1 never occur in valid UTF-8, so this step checks that file contents pass
    // through as raw bytes rather than as text.
    journal.undone.push_back(Rewrite("язык «Kjv»", "/lib/Kjv/velmora", "\xC0\xC1"));
    return journal;
}

TEST(ChangeJournal, IsReadBackAsItWasStored)
{
    EXPECT_EQ(DecodeJournal(EncodeJournal(Sample())), Sample());
    EXPECT_EQ(DecodeJournal(EncodeJournal(Journal{})), Journal{});
}

TEST(ChangeJournal, AJournalCutShortOrChangedAnywhereIsNoJournal)
{
    const std::string whole = EncodeJournal(Sample());
    // Tries every proper prefix, from the empty text to the whole less its last byte, so a cut at
    // any point must be noticed.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(DecodeJournal(whole.substr(0, size))) << size;
    }
    // The 20-digit number is larger than the greatest 64-bit value, 18446744073709551615, so
    // reading it must fail rather than wrap round to some smaller count.
    for (const std::string& damaged : std::vector<std::string>{
             "garbage", whole + "x", "vmu undo journal 1\nO D 99999999999999999999 1\n",
             "vmu undo journal 1\nO D 1 4\nmove\nS N 0 1 0 0 0\na\nend\n",
             "vmu undo journal 1\nO D 0 1\nx\nend\n"}) {
        EXPECT_FALSE(DecodeJournal(damaged)) << damaged;
    }
}

TEST(ChangeJournal, KeepsTheLastHundredOperations)
{
    TempTree tree;
    RealFileSystem fs;
    for (int i = 0; i < 105; ++i) {
        // The scope ends with each turn of the loop, which makes 105 separate operations.
        // JournalRewrite is not handed the scope; the shared root is what ties the two together.
        const JournalScope scope(fs, tree.root(), "правка " + std::to_string(i));
        JournalRewrite(tree.root(), tree.path("a.txt"), std::string("old"), std::to_string(i));
    }
    const Journal journal = ReadJournal(fs, tree.root());
    ASSERT_EQ(journal.done.size(), kJournalOperations);
    // Operations 0 to 4 have gone and 5 to 104 remain, which is one hundred.
    EXPECT_EQ(journal.done.front().description, "правка 5");
    EXPECT_EQ(journal.done.back().description, "правка 104");
}

TEST(ChangeJournal, KeepsNoMoreBytesThanItsLimitDroppingTheOldestOperations)
{
    TempTree tree;
    RealFileSystem fs;
    // The new bytes of two such operations come to about the whole limit, and their paths and old
    // bytes take them past it, so only one of the three can stay.
    const std::string large(kJournalBytesLimit / 2, 'x');
    Journal journal;
    for (int i = 0; i < 3; ++i) {
        journal.done.push_back(Rewrite(std::to_string(i), tree.path("a.txt"), large));
    }
    ASSERT_TRUE(WriteJournal(fs, tree.root(), journal));
    const Journal kept = ReadJournal(fs, tree.root());
    ASSERT_EQ(kept.done.size(), 1u);
    EXPECT_EQ(kept.done[0].description, "2");
}

TEST(ChangeJournal, ScopesWithinOneAreOneOperationUnderTheOutermostName)
{
    TempTree tree;
    RealFileSystem fs;
    {
        const JournalScope outer(fs, tree.root(), "перенос 2 модулей");
        for (const char* name : {"a", "b"}) {
            const JournalScope inner(fs, tree.root(), name);
            inner.renamed(tree.path(name), tree.path(std::string(name) + "2"), std::nullopt);
        }
        // The inner scopes have ended by now, yet nothing may be stored while the outer one is
        // open; otherwise one action would be undone in pieces.
        EXPECT_TRUE(ReadJournal(fs, tree.root()).done.empty());
    }
    const Journal journal = ReadJournal(fs, tree.root());
    ASSERT_EQ(journal.done.size(), 1u);
    EXPECT_EQ(journal.done[0].description, "перенос 2 модулей");
    EXPECT_EQ(journal.done[0].steps.size(), 2u);
}

TEST(ChangeJournal, AScopeWithoutANameTakesTheFirstNameGivenInside)
{
    TempTree tree;
    RealFileSystem fs;
    {
        const JournalScope outer(fs, tree.root(), {});
        const JournalScope first(fs, tree.root(), "первая");
        // Scopes are destroyed in reverse order, so this one ends first, but its name comes too
        // late: the unnamed outer scope has already taken the name of the scope opened before it.
        const JournalScope second(fs, tree.root(), "вторая");
        JournalRewrite(tree.root(), tree.path("a.txt"), std::nullopt, "1");
    }
    const Journal journal = ReadJournal(fs, tree.root());
    ASSERT_EQ(journal.done.size(), 1u);
    EXPECT_EQ(journal.done[0].description, "первая");
}

TEST(ChangeJournal, AFileWrittenTwiceIsOneStepAndOneWrittenBackIsNone)
{
    TempTree tree;
    RealFileSystem fs;
    const std::string path = tree.path("a.txt");
    {
        const JournalScope scope(fs, tree.root(), "одна");
        JournalRewrite(tree.root(), path, std::string("1"), "2");
        // The old bytes match the new bytes of the call before, so 1 to 2 and 2 to 3 join into a
        // single step from 1 to 3.
        JournalRewrite(tree.root(), path, std::string("2"), "3");
    }
    {
        const JournalScope scope(fs, tree.root(), "ничего");
        JournalRewrite(tree.root(), path, std::string("3"), "4");
        // Going from 3 to 4 and back to 3 leaves no step, and an operation without steps is not
        // stored, which is why the journal read below holds one operation and not two.
        JournalRewrite(tree.root(), path, std::string("4"), "3");
    }
    const Journal journal = ReadJournal(fs, tree.root());
    ASSERT_EQ(journal.done.size(), 1u);
    ASSERT_EQ(journal.done[0].steps.size(), 1u);
    EXPECT_EQ(journal.done[0].steps[0].oldBytes, "1");
    EXPECT_EQ(journal.done[0].steps[0].newBytes, "3");
}

TEST(ChangeJournal, NothingIsRecordedOutsideAScope)
{
    TempTree tree;
    RealFileSystem fs;
    // Makes sure that no scope is open for this root, since the rewrite below would otherwise have
    // an operation to join.
    EXPECT_FALSE(JournalScopeOpen(tree.root()));
    JournalRewrite(tree.root(), tree.path("a.txt"), std::nullopt, "1");
    EXPECT_TRUE(ReadJournal(fs, tree.root()).done.empty());
}

}  // namespace
}  // namespace vmu::test
