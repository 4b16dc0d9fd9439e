/*
 * Keeps the facts parsed from module folders' descriptors in a map by path and gives them back
 * after comparing file stamps, so that an unchanged descriptor need not be parsed again. A lookup
 * captures an entry with its pane and stamp, the check compares these with the disk, and the
 * taking either unpacks the entry or erases it. Storing packs title and bars into one string. Each
 * of these changes to the map raises a shared counter, which tells the remembered folder lookup
 * whether its entry pointers may still be followed.
 */
#include "library/descriptor_cache.h"

#include <chrono>

#include "library/descriptor_reader.h"
#include "platform/path_join.h"

namespace vmu {

// An entry kept under another read limit fails the check without a stamp being taken, so asking
// with a different limit drops it.
std::optional<KnownDescriptor> DescriptorCache::find(IFileSystem& fs, const std::string& module,
                                                     std::size_t readLimit)
{
    const auto it = m_entries.find(module);
    if (it == m_entries.end()) {
        return std::nullopt;
    }
    Lookup lookup;
    lookup.entry = &it->second;
    lookup.sameLimit = readLimit == m_readLimit;
    lookup.pane = it->second.pane;
    lookup.stamp = it->second.stamp;
    return take(module, lookup, stillHolds(fs, module, lookup));
}

DescriptorCache::Lookup DescriptorCache::lookupOf(const Entry* entry, std::size_t readLimit) const
{
    Lookup lookup;
    if (entry != nullptr) {
        lookup.entry = entry;
        lookup.sameLimit = readLimit == m_readLimit;
        lookup.pane = entry->pane;
        lookup.stamp = entry->stamp;
    }
    return lookup;
}

DescriptorCache::Lookup DescriptorCache::lookUp(const std::string& module,
                                                std::size_t readLimit) const
{
    const auto it = m_entries.find(module);
    return lookupOf(it != m_entries.end() ? &it->second : nullptr, readLimit);
}

std::vector<DescriptorCache::Lookup> DescriptorCache::lookUpAll(
    const std::string& folder, const std::vector<std::string>& names, std::size_t readLimit)
{
    std::vector<Lookup> lookups;
    lookups.reserve(names.size());
    FolderLookups& last = m_lastLookups;
    // The change count must match before any remembered pointer is used: an erased entry would
    // leave it dangling, and a folder remembered as unknown may have been kept since.
    bool same = last.valid && last.changes == m_changes && last.folder == folder &&
                last.ends.size() == names.size();
    const std::string_view known = last.names;
    // Comparing the joined text alone would not do: "ab", "c" and "a", "bc" both give "abc". With
    // ends 2 and 3, the first piece is "ab", which differs from "a".
    for (std::size_t i = 0, start = 0; same && i < names.size(); start = last.ends[i++]) {
        same = known.substr(start, last.ends[i] - start) == names[i];
    }
    if (same) {
        // The read limit is no part of the match above, so sameLimit is worked out anew for each
        // entry.
        for (const Entry* entry : last.entries) {
            lookups.push_back(lookupOf(entry, readLimit));
        }
        return lookups;
    }
    // Stays false until the refill is complete, so an exception midway leaves no half-filled
    // lookup to be matched later.
    last.valid = false;
    last.folder = folder;
    last.names.clear();
    last.ends.clear();
    last.entries.clear();
    last.ends.reserve(names.size());
    last.entries.reserve(names.size());
    std::string module;
    for (const std::string& name : names) {
        JoinPathInto(module, folder, name);
        const auto it = m_entries.find(module);
        const Entry* entry = it != m_entries.end() ? &it->second : nullptr;
        lookups.push_back(lookupOf(entry, readLimit));
        last.names.append(name);
        last.ends.push_back(last.names.size());
        last.entries.push_back(entry);
    }
    last.changes = m_changes;
    last.valid = true;
    return lookups;
}

bool DescriptorCache::stillHolds(IFileSystem& fs, const std::string& module, const Lookup& lookup)
{
    std::string scratch;
    return stillHolds(fs, module, lookup, scratch);
}

bool DescriptorCache::stillHolds(IFileSystem& fs, std::string_view module, const Lookup& lookup,
                                 std::string& scratch)
{
    // Decided before any stamp is taken, which spares the disk access when the answer is already
    // no.
    if (lookup.entry == nullptr || !lookup.sameLimit) {
        return false;
    }
    const auto stampOf = [&](bool installed) {
        JoinPathInto(scratch, module, DescriptorFileName(installed));
        return fs.stamp(scratch);
    };
    const std::optional<FileStamp> installed = stampOf(true);
    // An installed entry costs one stamp, a reserve entry two.
    return holdsAgainst(lookup, installed,
                        lookup.pane == 1 ? stampOf(false) : std::optional<FileStamp>());
}

bool DescriptorCache::holdsAgainst(const Lookup& lookup, const std::optional<FileStamp>& installed,
                                   const std::optional<FileStamp>& reserve)
{
    if (lookup.entry == nullptr || !lookup.sameLimit) {
        return false;
    }
    const std::optional<FileStamp>& now = lookup.pane == 0 ? installed : reserve;
    // A missing file gives no stamp and fails. A reserve entry whose own stamp matches still fails
    // once the installed file has, say, 12 bytes; with 0 bytes it holds.
    return now && *now == lookup.stamp && (lookup.pane == 0 || reserveMayStand(installed));
}

std::optional<DescriptorCache::LookedUpNames> DescriptorCache::lastLookedUp(
    const std::string& folder) const
{
    // The change count is not compared here: keeping or dropping entries makes the pointers stale,
    // but not the names, and only names are given out.
    if (!m_lastLookups.valid || m_lastLookups.folder != folder) {
        return std::nullopt;
    }
    return LookedUpNames{m_lastLookups.names, m_lastLookups.ends};
}

std::optional<KnownDescriptor> DescriptorCache::take(const std::string& module,
                                                     const Lookup& lookup, bool holds)
{
    if (lookup.entry == nullptr) {
        return std::nullopt;
    }
    if (!holds) {
        m_entries.erase(module);
        ++m_changes;
        return std::nullopt;
    }
    // The node of an unordered_map stays where it is while others come and go.
    const Entry& entry = *static_cast<const Entry*>(lookup.entry);
    KnownDescriptor known;
    known.pane = entry.pane;
    known.facts.bibleYes = (entry.flags & BibleYes) != 0;
    known.facts.bibleNo = (entry.flags & BibleNo) != 0;
    known.facts.categoriesLine = (entry.flags & CategoriesLine) != 0;
    known.facts.obsoleteLine = (entry.flags & ObsoleteLine) != 0;
    const std::string_view text = entry.text;
    // The flag tells an empty title from none, as both have length 0. With text "Luke|a|b|" and
    // length 4, the title is "Luke" and the bars are "|a|b|".
    if ((entry.flags & HasTitle) != 0) {
        known.facts.title = text.substr(0, entry.titleLength);
    }
    known.facts.bars = text.substr(entry.titleLength);
    return known;
}

// The views in facts must not point into this cache, since entries are cleared here before the
// text is copied.
void DescriptorCache::keep(const std::string& module, std::uint8_t pane,
                           const DescriptorFacts& facts, const FileStamp& stamp,
                           std::size_t readLimit, std::int64_t nowNs)
{
    ++m_changes;
    const std::size_t titleLength = facts.title ? facts.title->size() : 0;
    // With nowNs at 10 s, a stamp of 8 s is kept and one of 8.5 s, or in the future, is not. The
    // older entry goes too, as it describes an earlier read.
    if (stamp.modifiedNs > nowNs - kSettledNs || titleLength + facts.bars.size() > kMostKeptBytes) {
        m_entries.erase(module);
        return;
    }
    // One limit stands for the whole map, so entries of two limits never mix.
    if (readLimit != m_readLimit) {
        m_entries.clear();
        m_readLimit = readLimit;
    }
    Entry& entry = m_entries[module];
    entry.stamp = stamp;
    entry.pane = pane;
    entry.flags = static_cast<std::uint8_t>(
        (facts.bibleYes ? BibleYes : 0) | (facts.bibleNo ? BibleNo : 0) |
        (facts.categoriesLine ? CategoriesLine : 0) | (facts.obsoleteLine ? ObsoleteLine : 0) |
        (facts.title ? HasTitle : 0));
    entry.titleLength = static_cast<std::uint32_t>(titleLength);
    entry.text.clear();
    if (facts.title) {
        entry.text.append(*facts.title);
    }
    entry.text.append(facts.bars);
    // Clearing keeps the old capacity, so an entry rewritten with a shorter text would otherwise
    // hold on to the larger buffer.
    entry.text.shrink_to_fit();
}

void DescriptorCache::keep(const std::string& module, std::uint8_t pane,
                           const DescriptorFacts& facts, const FileStamp& stamp,
                           std::size_t readLimit)
{
    // File times are wall-clock times, so a steady clock's count could not be compared with them.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    keep(module, pane, facts, stamp, readLimit,
         std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

}  // namespace vmu
