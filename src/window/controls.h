#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vmu {

/// Place and size of a control in 1/1440 inch.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

/// The system colours a control can be drawn in.
enum class ColourRole { Window, WindowText, ToolTip, ToolTipText, ButtonFace, ButtonText };

/// What changed in a list since the front end last looked, so that it can follow a move with
/// one row's work instead of refilling.
struct ListChange {
    enum class Kind { Reset, Insert, Remove };
    Kind kind = Kind::Reset;
    int index = 0;
};

/// A list box that keeps its entries sorted by NameLess.
class SortedListBox {
public:
    const std::vector<std::string>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    const std::string& entry(int index) const { return m_entries[static_cast<std::size_t>(index)]; }

    /// The selected entry (ListIndex), -1 for none.
    int selected = -1;
    bool visible = true;
    bool tabStop = true;
    Rect rect;

    /// The row the front end shows at the top, as it last told (-1 when it did not).
    int topRow = -1;
    /// A row the front end is to scroll to the top once, after a new listing kept the place;
    /// -1 for none. The front end sets it back to -1 when it has scrolled.
    int wantedTopRow = -1;

    /// Selected entry's text, empty text when none is selected.
    std::string selectedText() const;

    void clear();
    /// Replaces all entries at once and sorts them; the one way listings fill a list.
    void assign(std::vector<std::string> entries);
    /// Replaces the entries as assign() does when, sorted, they differ from the ones held;
    /// entries equal to those held leave the list, its selection and its revision as they are.
    /// True when the entries were replaced.
    bool assignIfChanged(std::vector<std::string> entries);
    /// Inserts one entry at its sorted place and returns its index.
    int add(const std::string& entry);
    void removeAt(int index);
    /// Index of the first entry equal to the text (letter case counting), -1 when absent.
    int find(const std::string& text) const;

    /// Changes since the last takeChanges(); a Reset makes the others moot.
    std::vector<ListChange> takeChanges();
    std::uint64_t revision() const { return m_revision; }
    /// Changes whenever the entries do, and only then: a clear() and an assign() of the same
    /// entries give the value they had before, so a front end can tell that a new filling holds
    /// what it shows already.
    std::uint64_t entriesRevision() const { return m_entriesRevision; }

    // Marks: entries picked for a command on several items. They stay with their entries when
    // others are added or removed; a new filling of the list (clear, assign) drops them.
    bool marked(int index) const;
    void setMarked(int index, bool marked);
    void clearMarks();
    int markedCount() const { return m_markedCount; }
    /// The marked entries' texts, in list order.
    std::vector<std::string> markedEntries() const;
    /// Changes with every mark set or cleared, so that a front end redraws them.
    std::uint64_t marksRevision() const { return m_marksRevision; }

private:
    void record(ListChange change);
    /// The count after every mark was dropped at once.
    void dropMarkCount();

    std::vector<std::string> m_entries;
    /// One flag per entry, in step with m_entries.
    std::vector<bool> m_marks;
    int m_markedCount = 0;
    std::uint64_t m_marksRevision = 0;
    std::vector<ListChange> m_changes;
    std::uint64_t m_revision = 0;
    /// The entries a clear() took away, with their entriesRevision and, for each, its place
    /// among the entries given to the assign() that sorted them (empty when they were not
    /// sorted by one): a listing again gives the same names in the same order, and is then
    /// not sorted anew.
    std::vector<std::string> m_cleared;
    std::vector<std::uint32_t> m_clearedOrder;
    std::uint64_t m_clearedRevision = 0;
    /// The place of each entry among those given to the last assign(); empty once an entry
    /// was added or removed since.
    std::vector<std::uint32_t> m_order;
    std::uint64_t m_entriesRevision = 0;
    std::uint64_t m_lastEntriesRevision = 0;
    void entriesChanged() { m_entriesRevision = ++m_lastEntriesRevision; }
    /// The entries sorted, with m_order set for them.
    std::vector<std::string> sorted(std::vector<std::string> entries);
};

/// The contour selector: a drop-down list without typing.
struct ComboBox {
    std::vector<std::string> entries;
    int selected = -1;
    /// The drop-down list is open: F9 opens it, the front end shows it and reports its
    /// closing. The toolkit's own opening of the list (F4, the mouse) is not told.
    bool dropped = false;
    Rect rect;
    std::uint64_t revision = 0;

    int count() const { return static_cast<int>(entries.size()); }
    int last() const { return count() - 1; }
    void setEntry(int index, const std::string& text);
    void insert(int index, const std::string& text);
    /// Inserts the texts at the index in their order, in one step however many there are.
    void insert(int index, std::vector<std::string> texts);
};

/// The list box with a check box on every entry, not sorted.
struct CheckListBox {
    struct Item {
        std::string text;
        bool checked = false;
    };
    std::vector<Item> items;
    /// The current (highlighted) entry, -1 for none.
    int current = -1;
    bool visible = false;
    Rect rect;
    std::uint64_t revision = 0;

    int count() const { return static_cast<int>(items.size()); }
    void changed() { ++revision; }
};

struct Label {
    std::string caption;
    bool bold = false;
    Rect rect;
};

struct TextBox {
    bool visible = true;
    Rect rect;
    ColourRole background = ColourRole::Window;
    ColourRole foreground = ColourRole::WindowText;

    const std::string& text() const { return m_text; }
    void setText(std::string text);
    std::uint64_t revision() const { return m_revision; }

private:
    std::string m_text;
    std::uint64_t m_revision = 0;
};

struct Button {
    std::string caption;
    Rect rect;
};

/// The splitter grip and the bar that follows the mouse while it is dragged.
struct SplitterParts {
    Rect grip;  // imgSplitter
    Rect bar;   // picSplitter
    bool barVisible = false;
};

/// The controls that can hold the keyboard focus (their tab order is kTabOrder, tab_order.h).
enum class Control { None, List0, List1, Combo1, Command2, Command1, Text1, Text2, lstCheck };

}  // namespace vmu
