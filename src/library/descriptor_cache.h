#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/descriptor_facts.h"
#include "platform/i_file_system.h"

namespace vmu {

/// What was learnt of a module folder's descriptor when it was last read.
struct KnownDescriptor {
    /// The list the folder stands in: 0 for the installed descriptor, 1 for the reserve one.
    std::uint8_t pane = 0;
    /// The facts; their views point into the cache and hold until it is next changed.
    DescriptorFacts facts;
};

/// What listings learnt of module folders' descriptors, by the folder's path, taken again only
/// while the disk shows the descriptor as it was read: the same stamp (length, times, inode)
/// and, for a reserve descriptor, an installed one still missing or empty. So a listing, a
/// search or a report after a listing looks at each descriptor's stamp instead of reading it.
class DescriptorCache {
public:
    /// How near to the moment of its read a descriptor may have been changed and still be
    /// kept: a change within the same tick of the file system's clock leaves the stamp as it
    /// was, so a descriptor changed this shortly before its read is read again next time.
    static constexpr std::int64_t kSettledNs = 2'000'000'000;
    /// The most bytes of the title and the bars kept of one descriptor; one with more is not
    /// kept.
    static constexpr std::size_t kMostKeptBytes = 4096;

    /// What was learnt of the module folder, when its descriptor is still as it was read
    /// under the same read limit; nothing otherwise (and the entry is dropped).
    std::optional<KnownDescriptor> find(IFileSystem& fs, const std::string& module,
                                        std::size_t readLimit);

    /// find() in three steps, so that the stamps of many module folders can be taken at once:
    /// lookUp() and take() on the cache's own thread, stillHolds() between them on any thread
    /// (where the file system's stamp may be), as it touches nothing of the cache.
    struct Lookup {
        /// Nothing known of the folder when null.
        const void* entry = nullptr;
        /// Whether the entry was kept under the read limit asked for; it holds only then.
        bool sameLimit = false;
        std::uint8_t pane = 0;
        FileStamp stamp;
    };
    /// The folder's entry and what its check compares.
    Lookup lookUp(const std::string& module, std::size_t readLimit) const;
    /// lookUp() of each named module folder of the folder, in the order of the names. The
    /// entries found are kept with the names until the next call, and found again from them
    /// while the names are the same and no entry has been kept or dropped since: a listing of
    /// an unchanged folder then joins no path and looks nothing up.
    std::vector<Lookup> lookUpAll(const std::string& folder, const std::vector<std::string>& names,
                                  std::size_t readLimit);
    /// The names of the last lookUpAll(), when it was of the folder: one after another in the
    /// text, each ending where ends says. They hold until the next lookUpAll().
    struct LookedUpNames {
        std::string_view text;
        std::span<const std::size_t> ends;
    };
    std::optional<LookedUpNames> lastLookedUp(const std::string& folder) const;
    /// Whether the disk still shows the looked-up descriptor as it was read.
    static bool stillHolds(IFileSystem& fs, const std::string& module, const Lookup& lookup);
    /// The same, the descriptors' paths joined in the scratch string given.
    static bool stillHolds(IFileSystem& fs, std::string_view module, const Lookup& lookup,
                           std::string& scratch);
    /// Whether the looked-up descriptor holds against the stamps the disk gives now of the
    /// folder's installed descriptor and, for an entry of the reserve one, of that one: it is
    /// as it was read, and a reserve one only while the installed one is missing or empty.
    static bool holdsAgainst(const Lookup& lookup, const std::optional<FileStamp>& installed,
                             const std::optional<FileStamp>& reserve);
    /// Whether a reserve descriptor may stand beside the installed one of that stamp: only
    /// while the installed one is missing or reads as empty.
    static bool reserveMayStand(const std::optional<FileStamp>& installed)
    {
        return !installed || installed->size == 0;
    }
    /// What find() gives after the check: the entry's facts while it holds, else nothing, and
    /// the entry is dropped. Only what was kept or dropped for another folder since the
    /// lookUp() may come between the two.
    std::optional<KnownDescriptor> take(const std::string& module, const Lookup& lookup,
                                        bool holds);
    /// Whether the entries were kept under the read limit; a keep() under another drops them
    /// all, and entries looked up before it are then no longer to be taken.
    bool keptUnder(std::size_t readLimit) const { return readLimit == m_readLimit; }
    /// Keeps what a read of the module folder's descriptor found, with the stamp of the file
    /// read; not when it was changed within kSettledNs of nowNs (the realtime clock's
    /// nanoseconds), or holds too much to keep.
    void keep(const std::string& module, std::uint8_t pane, const DescriptorFacts& facts,
              const FileStamp& stamp, std::size_t readLimit, std::int64_t nowNs);
    /// keep() at the present moment.
    void keep(const std::string& module, std::uint8_t pane, const DescriptorFacts& facts,
              const FileStamp& stamp, std::size_t readLimit);
    /// Forgets the module folder at the path.
    void forget(const std::string& module)
    {
        m_entries.erase(module);
        ++m_changes;
    }
    void clear()
    {
        m_entries.clear();
        ++m_changes;
    }
    std::size_t size() const { return m_entries.size(); }
    bool holds(const std::string& module) const { return m_entries.count(module) != 0; }

private:
    enum Flag : std::uint8_t {
        BibleYes = 1,
        BibleNo = 2,
        CategoriesLine = 4,
        ObsoleteLine = 8,
        HasTitle = 16,
    };
    // Kept small: a window on a library of 50,000 modules holds one for each. The title and
    // the bars share one string.
    struct Entry {
        FileStamp stamp;
        std::uint32_t titleLength = 0;
        std::uint8_t pane = 0;
        std::uint8_t flags = 0;
        std::string text;
    };

    /// The lookup of the entry, or of no entry.
    Lookup lookupOf(const Entry* entry, std::size_t readLimit) const;

    std::unordered_map<std::string, Entry> m_entries;
    std::size_t m_readLimit = 0;
    /// Counts every entry kept or dropped, so that what lookUpAll() found is known to hold.
    std::uint64_t m_changes = 0;
    /// What the last lookUpAll() found: the folder, the names one after another with where each
    /// ends, and the entry of each (null for none), as they were at m_changes.
    struct FolderLookups {
        std::string folder;
        std::string names;
        std::vector<std::size_t> ends;
        std::vector<const Entry*> entries;
        std::uint64_t changes = 0;
        bool valid = false;
    };
    FolderLookups m_lastLookups;
};

}  // namespace vmu
