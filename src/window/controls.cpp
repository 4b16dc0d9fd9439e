#include "window/controls.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "library/name_order.h"

namespace vmu {

std::string SortedListBox::selectedText() const
{
    if (selected < 0 || selected >= count()) {
        return {};
    }
    return m_entries[static_cast<std::size_t>(selected)];
}

void SortedListBox::clear()
{
    if (!m_entries.empty()) {
        m_cleared = std::move(m_entries);
        m_clearedOrder = std::move(m_order);
        m_clearedRevision = m_entriesRevision;
        m_entries.clear();
        m_order.clear();
        entriesChanged();
    }
    m_marks.clear();
    dropMarkCount();
    selected = -1;
    record({ListChange::Kind::Reset, 0});
}

namespace {

// The order of NameLess, each name's sort key worked out once instead of in every comparison;
// the keys stand one after another in one string, as bytes that compare as the keys do
// (AppendNameSortBytes), so that comparing two is one memcmp. The place each entry had among
// those given is put in order.
std::vector<std::string> SortedNames(std::vector<std::string> entries,
                                     std::vector<std::uint32_t>& order)
{
    std::string keys;
    std::vector<std::size_t> starts;
    starts.reserve(entries.size() + 1);
    std::size_t total = 0;
    for (const std::string& entry : entries) {
        total += entry.size();
    }
    keys.reserve(total + total / 4);
    for (const std::string& entry : entries) {
        starts.push_back(keys.size());
        AppendNameSortBytes(keys, entry);
    }
    starts.push_back(keys.size());
    // Each key's first eight bytes as a number, which orders most pairs of names at once; the
    // rest of the keys, and then the names, only where those are the same.
    struct Sorted {
        std::uint64_t head;
        std::uint32_t index;
    };
    const std::string_view all = keys;
    const auto rest = [&](std::uint32_t i) {
        const std::size_t from = std::min(starts[i] + 8, starts[i + 1]);
        return all.substr(from, starts[i + 1] - from);
    };
    std::vector<Sorted> items(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint64_t head = 0;
        for (std::size_t k = starts[i]; k < starts[i] + 8; ++k) {
            head = (head << 8) | (k < starts[i + 1] ? static_cast<unsigned char>(all[k]) : 0u);
        }
        items[i] = {head, static_cast<std::uint32_t>(i)};
    }
    // A key shorter than eight bytes has zeros after it in its head, and zero is no byte of
    // a key but the weight of a NUL; the lengths tell such keys apart where the heads agree.
    const auto length = [&](std::uint32_t i) { return starts[i + 1] - starts[i]; };
    std::sort(items.begin(), items.end(), [&](const Sorted& a, const Sorted& b) {
        if (a.head != b.head) {
            return a.head < b.head;
        }
        if (const int compared = rest(a.index).compare(rest(b.index)); compared != 0) {
            return compared < 0;
        }
        if (length(a.index) != length(b.index)) {
            return length(a.index) < length(b.index);
        }
        return entries[a.index] < entries[b.index];
    });
    order.resize(entries.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        order[i] = items[i].index;
    }
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    for (const std::uint32_t i : order) {
        sorted.push_back(std::move(entries[i]));
    }
    return sorted;
}

}  // namespace

std::vector<std::string> SortedListBox::sorted(std::vector<std::string> entries)
{
    // The same names as the entries cleared last, in the same order as they were given then:
    // those entries are their sorted order.
    if (!m_cleared.empty() && m_clearedOrder.size() == m_cleared.size() &&
        entries.size() == m_cleared.size()) {
        bool same = true;
        for (std::size_t k = 0; k < m_cleared.size() && same; ++k) {
            same = entries[m_clearedOrder[k]] == m_cleared[k];
        }
        if (same) {
            m_order = std::move(m_clearedOrder);
            m_clearedOrder.clear();
            m_entriesRevision = m_clearedRevision;
            std::vector<std::string> reused = std::move(m_cleared);
            m_cleared.clear();
            return reused;
        }
    }
    m_cleared.clear();
    m_clearedOrder.clear();
    std::vector<std::string> result = SortedNames(std::move(entries), m_order);
    entriesChanged();
    return result;
}

void SortedListBox::assign(std::vector<std::string> entries)
{
    m_entries = sorted(std::move(entries));
    m_marks.assign(m_entries.size(), false);
    dropMarkCount();
    selected = -1;
    record({ListChange::Kind::Reset, 0});
}

bool SortedListBox::assignIfChanged(std::vector<std::string> entries)
{
    std::vector<std::uint32_t> order;
    std::vector<std::string> sorted = SortedNames(std::move(entries), order);
    if (sorted == m_entries) {
        return false;
    }
    m_entries = std::move(sorted);
    m_order = std::move(order);
    entriesChanged();
    m_marks.assign(m_entries.size(), false);
    dropMarkCount();
    selected = -1;
    record({ListChange::Kind::Reset, 0});
    return true;
}

int SortedListBox::add(const std::string& entry)
{
    // A new entry goes after the entries that sort equal to it.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry, NameLess{});
    const int index = static_cast<int>(at - m_entries.begin());
    m_entries.insert(at, entry);
    m_order.clear();
    entriesChanged();
    m_marks.insert(m_marks.begin() + index, false);
    if (selected >= index) {
        ++selected;
    }
    record({ListChange::Kind::Insert, index});
    return index;
}

void SortedListBox::removeAt(int index)
{
    if (index < 0 || index >= count()) {
        return;
    }
    m_entries.erase(m_entries.begin() + index);
    m_order.clear();
    entriesChanged();
    if (m_marks[static_cast<std::size_t>(index)]) {
        --m_markedCount;
        ++m_marksRevision;
    }
    m_marks.erase(m_marks.begin() + index);
    if (selected == index) {
        selected = -1;
    } else if (selected > index) {
        --selected;
    }
    record({ListChange::Kind::Remove, index});
}

int SortedListBox::find(const std::string& text) const
{
    // Entries equal to the text sort together, so the first one is found by bisection.
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), text, NameLess{});
    if (at != m_entries.end() && *at == text) {
        return static_cast<int>(at - m_entries.begin());
    }
    return -1;
}

bool SortedListBox::marked(int index) const
{
    return index >= 0 && index < count() && m_marks[static_cast<std::size_t>(index)];
}

void SortedListBox::setMarked(int index, bool mark)
{
    if (index < 0 || index >= count() || marked(index) == mark) {
        return;
    }
    m_marks[static_cast<std::size_t>(index)] = mark;
    m_markedCount += mark ? 1 : -1;
    ++m_marksRevision;
}

void SortedListBox::clearMarks()
{
    if (m_markedCount > 0) {
        m_marks.assign(m_entries.size(), false);
        dropMarkCount();
    }
}

std::vector<std::string> SortedListBox::markedEntries() const
{
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(m_markedCount));
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_marks[i]) {
            texts.push_back(m_entries[i]);
        }
    }
    return texts;
}

void SortedListBox::dropMarkCount()
{
    if (m_markedCount > 0) {
        m_markedCount = 0;
        ++m_marksRevision;
    }
}

std::vector<ListChange> SortedListBox::takeChanges()
{
    std::vector<ListChange> changes;
    changes.swap(m_changes);
    return changes;
}

void SortedListBox::record(ListChange change)
{
    ++m_revision;
    if (change.kind == ListChange::Kind::Reset) {
        m_changes.clear();
    } else if (m_changes.size() > 64) {
        // Many single changes are cheaper to show as one refill.
        m_changes.clear();
        change = {ListChange::Kind::Reset, 0};
    }
    m_changes.push_back(change);
}

void ComboBox::setEntry(int index, const std::string& text)
{
    if (index >= 0 && index < count()) {
        entries[static_cast<std::size_t>(index)] = text;
        ++revision;
    }
}

void ComboBox::insert(int index, const std::string& text)
{
    index = std::clamp(index, 0, count());
    entries.insert(entries.begin() + index, text);
    if (selected >= index) {
        ++selected;
    }
    ++revision;
}

void ComboBox::insert(int index, std::vector<std::string> texts)
{
    index = std::clamp(index, 0, count());
    entries.insert(entries.begin() + index, std::make_move_iterator(texts.begin()),
                   std::make_move_iterator(texts.end()));
    if (selected >= index) {
        selected += static_cast<int>(texts.size());
    }
    ++revision;
}

void TextBox::setText(std::string text)
{
    m_text = std::move(text);
    ++m_revision;
}

}  // namespace vmu
