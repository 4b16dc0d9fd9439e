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
    m_entries.clear();
    m_marks.clear();
    dropMarkCount();
    selected = -1;
    record({ListChange::Kind::Reset, 0});
}

namespace {

// Each name's sort key is worked out once instead of in every comparison; the order is that
// of NameLess.
std::vector<std::string> SortedNames(std::vector<std::string> entries)
{
    std::vector<std::pair<std::u32string, std::size_t>> keys;
    keys.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        keys.emplace_back(NameSortKey(entries[i]), i);
    }
    std::sort(keys.begin(), keys.end(), [&entries](const auto& a, const auto& b) {
        if (const int order = a.first.compare(b.first); order != 0) {
            return order < 0;
        }
        return entries[a.second] < entries[b.second];
    });
    std::vector<std::string> sorted;
    sorted.reserve(entries.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(entries[key.second]));
    }
    return sorted;
}

}  // namespace

void SortedListBox::assign(std::vector<std::string> entries)
{
    m_entries = SortedNames(std::move(entries));
    m_marks.assign(m_entries.size(), false);
    dropMarkCount();
    selected = -1;
    record({ListChange::Kind::Reset, 0});
}

bool SortedListBox::assignIfChanged(std::vector<std::string> entries)
{
    std::vector<std::string> sorted = SortedNames(std::move(entries));
    if (sorted == m_entries) {
        return false;
    }
    m_entries = std::move(sorted);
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
