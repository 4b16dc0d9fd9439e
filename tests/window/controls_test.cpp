/*
 * Pins down a list that keeps its entries in the order of NameLess, and a combo box whose entries
 * stay where they are inserted. An entry's index changes as others come and go, so the list has to
 * carry the selection and the marks along with it. Its changes pile up in a queue that takeChanges
 * empties, which is why a test that counts single changes drains the queue first. The revision of
 * the entries tells whether two fillings gave the same content. Every test builds its own control
 * and needs no window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "library/name_order.h"
#include "window/controls.h"

namespace vmu::test {
namespace {

using Names = std::vector<std::string>;

TEST(SortedListBox, AssignSortsAndClearsTheSelection)
{
    SortedListBox list;
    list.assign({"b", "Ёж", "A", "еж"});
    list.selected = 1;
    list.assign({"Жук", "Bee", "ant"});
    // Letter case does not decide the order, since "ant" stands before "Bee", and Latin names come
    // before Cyrillic ones.
    EXPECT_EQ(list.entries(), (Names{"ant", "Bee", "Жук"}));
    EXPECT_EQ(list.selected, -1);
    EXPECT_EQ(list.selectedText(), "");
}

TEST(SortedListBox, AddKeepsTheOrderAndTheSelectedEntry)
{
    SortedListBox list;
    list.assign({"b", "d"});
    list.selected = 1;  // "d"
    // add returns the index the entry landed at. "C" goes in at 1, so the selected "d" moves from
    // 1 to 2, and "a" at 0 then moves it to 3.
    EXPECT_EQ(list.add("C"), 1);
    EXPECT_EQ(list.entries(), (Names{"b", "C", "d"}));
    EXPECT_EQ(list.selectedText(), "d");
    EXPECT_EQ(list.add("a"), 0);
    EXPECT_EQ(list.selectedText(), "d");
}

TEST(SortedListBox, RemoveAtMovesOrDropsTheSelection)
{
    SortedListBox list;
    list.assign({"a", "b", "c"});
    list.selected = 2;
    // The entry removed lies before the selection, so the selected index drops from 2 to 1 and
    // still means "c". Removing index 1 next takes the selected entry itself and leaves -1.
    list.removeAt(0);
    EXPECT_EQ(list.selectedText(), "c");
    list.removeAt(1);
    EXPECT_EQ(list.selected, -1);
    // Only "b" is left, so index 5 is out of range and the call must change nothing.
    list.removeAt(5);
    EXPECT_EQ(list.entries(), (Names{"b"}));
}

TEST(SortedListBox, FindCountsLetterCase)
{
    SortedListBox list;
    list.assign({"rst", "RST", "KJV"});
    // Looked up through find and entry rather than by fixed index, so the test does not depend on
    // which of "rst" and "RST" sorts first.
    EXPECT_EQ(list.entry(list.find("rst")), "rst");
    EXPECT_EQ(list.entry(list.find("RST")), "RST");
    EXPECT_EQ(list.find("Rst"), -1);
    EXPECT_EQ(list.find("none"), -1);
}

TEST(SortedListBox, ReportsSingleChangesAndAResetForAFill)
{
    SortedListBox list;
    list.assign({"a", "c"});
    // Drops the change recorded by the filling, so that only the two single changes below are
    // counted.
    list.takeChanges();
    list.add("b");
    list.removeAt(0);
    const std::vector<ListChange> changes = list.takeChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].kind, ListChange::Kind::Insert);
    EXPECT_EQ(changes[0].index, 1);
    EXPECT_EQ(changes[1].kind, ListChange::Kind::Remove);
    list.add("d");
    // The clear swallows the insert of "d" still waiting in the queue: one Reset stands for both.
    list.clear();
    const std::vector<ListChange> reset = list.takeChanges();
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].kind, ListChange::Kind::Reset);
}

TEST(SortedListBox, AssignSortsInTheOrderOfNameLess)
{
    // A lone \xFF or \xD0 is not valid UTF-8, so the sort is also tried on broken names.
    const std::vector<std::string> pieces = {"a", "A", "b", "Z", " ",    "1",    "е", "Е", "ё",
                                             "Ё", "ж", "Я", "я", "\xFF", "\xD0", "-", "Ґ", "ї"};
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        Names names;
        for (int n = 0; n < 30; ++n) {
            std::string name;
            // Lengths run from 0 to 4 pieces, so empty and repeated names turn up as well.
            const int length = static_cast<int>(random() % 5);
            for (int i = 0; i < length; ++i) {
                name += pieces[random() % pieces.size()];
            }
            names.push_back(name);
        }
        Names expected = names;
        std::sort(expected.begin(), expected.end(), NameLess{});
        SortedListBox list;
        list.assign(names);
        ASSERT_EQ(list.entries(), expected);
    }
}

TEST(SortedListBox, AFillingWithTheNamesItHeldInTheSameOrderKeepsItsEntriesRevision)
{
    const Names given = {"b", "Ёж", "A", "еж", "a", "Жук"};
    Names expected = given;
    std::sort(expected.begin(), expected.end(), NameLess{});
    SortedListBox list;
    list.assign(given);
    const std::uint64_t first = list.entriesRevision();
    // Set so that the check for -1 below shows the selection is dropped even when the filling
    // brings the old revision back.
    list.selected = 2;
    list.clear();
    EXPECT_NE(list.entriesRevision(), first);
    list.assign(given);
    EXPECT_EQ(list.entries(), expected);
    EXPECT_EQ(list.entriesRevision(), first);
    EXPECT_EQ(list.selected, -1);
    const std::vector<ListChange> changes = list.takeChanges();
    // The queue was not drained before, so two fillings and a clear have shrunk to a single Reset.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].kind, ListChange::Kind::Reset);

    // Anything else is sorted anew and counts as other entries.
    const std::vector<Names> others = {
        {"Жук", "b", "Ёж", "A", "еж", "a"},
        {"b", "Ёж", "A", "еж", "a", "Жуки"},
        {"b", "Ёж", "A", "еж", "a"},
        {"b", "Ёж", "A", "еж", "a", "Жук", "c"},
    };
    // The first row has the same names in another order: it sorts to the same entries, yet must
    // get another revision. The others change the last name, leave it out or add one.
    for (const Names& other : others) {
        // Filled with the given names again in each round, so that every row is compared with them
        // and not with the row before.
        list.assign(given);
        const std::uint64_t before = list.entriesRevision();
        list.clear();
        list.assign(other);
        Names sorted = other;
        std::sort(sorted.begin(), sorted.end(), NameLess{});
        EXPECT_EQ(list.entries(), sorted);
        EXPECT_NE(list.entriesRevision(), before);
    }

    // Entries added and removed between two fillings: the same names are sorted anew.
    list.assign(given);
    const std::uint64_t before = list.entriesRevision();
    // The list holds the same names again afterwards, but the revision has still moved on.
    list.removeAt(list.add("c"));
    EXPECT_NE(list.entriesRevision(), before);
    list.clear();
    list.assign(given);
    EXPECT_EQ(list.entries(), expected);
}

TEST(ComboBox, InsertKeepsTheSelectedEntry)
{
    ComboBox combo;
    combo.entries = {"a", "b", "c"};
    combo.selected = 1;
    // Inserting at the selected index pushes the selected "b" from 1 to 2.
    combo.insert(1, "x");
    EXPECT_EQ(combo.selected, 2);
    // An index past the end appends, so 99 becomes 4.
    combo.insert(99, "end");
    EXPECT_EQ(combo.entries, (Names{"a", "x", "b", "c", "end"}));
    EXPECT_EQ(combo.last(), 4);
}

TEST(SortedListBox, MarksStayWithTheirEntriesAndANewFillingDropsThem)
{
    SortedListBox list;
    list.assign({"b", "d"});
    list.setMarked(1, true);
    // The mark on "d" goes from index 1 to 2 here, back to 1 with the removal and to 2 again when
    // "c" is added.
    list.add("a");
    EXPECT_EQ(list.markedEntries(), std::vector<std::string>{"d"});
    list.removeAt(0);
    list.add("c");
    EXPECT_EQ(list.markedEntries(), std::vector<std::string>{"d"});
    list.removeAt(list.find("d"));
    EXPECT_EQ(list.markedCount(), 0);
    list.setMarked(0, true);
    // The new entry also gets index 0, the one just marked, and must not inherit the mark.
    list.assign({"x"});
    EXPECT_EQ(list.markedCount(), 0);
    EXPECT_FALSE(list.marked(0));
}

}  // namespace
}  // namespace vmu::test
