/*
 * Decides from a zip's entry list alone, without reading packed data, whether the archive holds
 * exactly one module, commentary or dictionary, and where its files go. CheckArchiveEntries checks
 * the entries one by one, gathers the files and looks for descriptors: a folder with one leads to
 * planModule, none at all to planDictionary. The first broken rule ends the check with a reason
 * and no plan. Planned paths are relative to the item's own folder, and each keeps the index of
 * its entry in the caller's list.
 */
#include "library/archive_plan.h"

#include <map>
#include <set>

#include "library/archive_texts.h"
#include "library/code_page_1251.h"
#include "library/code_page_866.h"
#include "library/descriptor_reader.h"
#include "library/text.h"
#include "library/utf8.h"

namespace vmu {
namespace {

/// Characters that code page 866 gives for bytes a name in code page 1251 is made of, and
/// that no name in code page 866 holds.
bool nonsenseIn866(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = Utf8::decodeAt(utf8, i);
        // A capital А in code page 1251 is byte C0, which 866 reads as the box corner U+2514,
        // inside the range; a small ш (F8) comes out as U+00B0.
        if ((cp >= 0x2200 && cp <= 0x25FF) || cp == 0x00B0 || cp == 0x00B7 || cp == 0x00A4 ||
            cp == 0x00A0) {
            return true;
        }
    }
    return false;
}

// Names that Windows keeps for devices, with or without an extension: the text from the first dot
// on is cut and blanks are trimmed, so "nul .txt" counts as NUL.
bool isDeviceName(std::string_view name)
{
    const std::string base = text::upper(name.substr(0, name.find('.')));
    std::string_view b = text::trimBlanks(base);
    if (b == "CON" || b == "PRN" || b == "AUX" || b == "NUL") {
        return true;
    }
    return b.size() == 4 && (b.substr(0, 3) == "COM" || b.substr(0, 3) == "LPT") && b[3] >= '1' &&
           b[3] <= '9';
}

/// The parts of a decoded entry name, "\" taken as a separator too (old Windows archivers
/// write it); a trailing separator marks a folder entry.
std::vector<std::string> splitPath(const std::string& name, bool& folder)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : name) {
        if (c == '/' || c == '\\') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // An empty last part after a separator means the name ended in one: "a/b/" gives a, b and a
    // folder. An empty name gives one empty part, so parts is never empty and back() may be taken.
    folder = part.empty() && !parts.empty();
    if (!folder) {
        parts.push_back(part);
    }
    return parts;
}

/// Why a path's parts may not stand in the library, or empty text.
std::string pathRefusal(const std::string& name, const std::vector<std::string>& parts)
{
    if (name.empty()) {
        return texts::ArchiveBadName(name);
    }
    if (name[0] == '/' || name[0] == '\\') {
        return texts::ArchiveAbsoluteName(name);
    }
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        return texts::ArchiveDriveName(name);
    }
    // Dot parts are looked for in the whole path first, because NameFitsLibrary refuses them too
    // and would give the less exact reason.
    for (const std::string& part : parts) {
        if (part == ".." || part == ".") {
            return texts::ArchiveEscapingName(name);
        }
    }
    for (const std::string& part : parts) {
        if (!part.empty() && isDeviceName(part)) {
            return texts::ArchiveDeviceName(name);
        }
        if (!NameFitsLibrary(part)) {
            return texts::ArchiveBadName(name);
        }
    }
    return {};
}

bool sameNoCase(std::string_view a, std::string_view b)
{
    return text::lower(a) == text::lower(b);
}

bool isDescriptorName(std::string_view leaf)
{
    return sameNoCase(leaf, DescriptorFileName(true)) ||
           sameNoCase(leaf, DescriptorFileName(false));
}

// A file of the archive; index counts in the full entry list, folder entries included, and name is
// kept for the refusal texts.
struct FileEntry {
    std::size_t index;
    std::vector<std::string> parts;
    std::string name;
};

std::string joined(const std::vector<std::string>& parts, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (!out.empty()) {
            out += '/';
        }
        out += parts[i];
    }
    return out;
}

// A path equal to the prefix does not count: at least one more part must follow.
bool startsWithParts(const std::vector<std::string>& parts, const std::vector<std::string>& prefix)
{
    if (parts.size() <= prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (!sameNoCase(parts[i], prefix[i])) {
            return false;
        }
    }
    return true;
}

std::string archiveBaseName(std::string_view archiveName)
{
    const std::size_t slash = archiveName.find_last_of("/\\");
    std::string_view leaf =
        slash == std::string_view::npos ? archiveName : archiveName.substr(slash + 1);
    if (text::endsWith(text::lower(leaf), ".zip")) {
        leaf.remove_suffix(4);
    }
    return std::string(leaf);
}

ArchiveCheck refused(std::string reason)
{
    return ArchiveCheck{std::nullopt, std::move(reason)};
}

// Plans a module whose descriptor stands directly in prefix: empty for the archive's top, one part
// for NAME, two for Commentaries/NAME. At the top no folder gives a name, so the archive's own
// file name does.
ArchiveCheck planModule(const std::vector<FileEntry>& files, const std::vector<std::string>& prefix,
                        std::string_view archiveName, bool toReserve)
{
    ArchivePlan plan;
    if (prefix.empty()) {
        plan.kind = ArchivePlan::Kind::Module;
        plan.name = archiveBaseName(archiveName);
        if (!NameFitsLibrary(plan.name) || isDeviceName(plan.name)) {
            return refused(texts::ArchiveBadName(plan.name));
        }
    } else {
        plan.kind = prefix.size() == 2 ? ArchivePlan::Kind::Commentary : ArchivePlan::Kind::Module;
        plan.name = prefix.back();
    }
    // A module beside the library's own folders may not take one's place.
    if (plan.kind == ArchivePlan::Kind::Module &&
        (sameNoCase(plan.name, "Dictionaries") || sameNoCase(plan.name, "Commentaries") ||
         sameNoCase(plan.name, "users"))) {
        return refused(texts::ArchiveLibraryFolder(plan.name));
    }
    // Settled before any file is planned, because the reserve descriptor may come first in the
    // archive and is dropped only when an installed one stands beside it.
    bool haveInstalled = false;
    for (const FileEntry& f : files) {
        if (f.parts.size() == prefix.size() + 1 &&
            sameNoCase(f.parts.back(), DescriptorFileName(true))) {
            haveInstalled = true;
        }
    }
    std::set<std::string> folders;
    for (const FileEntry& f : files) {
        if (!prefix.empty() && !startsWithParts(f.parts, prefix)) {
            return refused(texts::ArchiveOutsideItem(f.name));
        }
        std::string path = joined(f.parts, prefix.size(), f.parts.size());
        if (f.parts.size() == prefix.size() + 1 && isDescriptorName(f.parts.back())) {
            // The descriptor is named for the state the module goes to; of two, the installed
            // one stands for the module, as the listing reads it.
            const bool installed = sameNoCase(f.parts.back(), DescriptorFileName(true));
            if (haveInstalled && !installed) {
                continue;
            }
            path = std::string(DescriptorFileName(!toReserve));
        }
        // Every folder between the item and the file: with prefix M, "M/a/b/c.txt" gives "a" and
        // "a/b". Folder entries do not reach this point, so empty folders are not planned.
        for (std::size_t end = prefix.size() + 1; end < f.parts.size(); ++end) {
            folders.insert(joined(f.parts, prefix.size(), end));
        }
        plan.files.push_back(PlannedFile{f.index, path});
    }
    // A set sorts a parent before its children ("a" < "a/b").
    plan.folders.assign(folders.begin(), folders.end());
    return ArchiveCheck{std::move(plan), {}};
}

// Plans a dictionary: its ".idx" file, at the top or one folder down, and the files beside it with
// the same base name. The enclosing folder is dropped, so plan.folders stays empty.
ArchiveCheck planDictionary(const std::vector<FileEntry>& files)
{
    std::set<std::string> bases;
    std::vector<std::string> folder;
    for (const FileEntry& f : files) {
        const std::string& leaf = f.parts.back();
        if (f.parts.size() <= 2 && leaf.size() > 4 && text::endsWith(text::lower(leaf), ".idx")) {
            bases.insert(text::lower(leaf.substr(0, leaf.size() - 4)));
            folder.assign(f.parts.begin(), f.parts.end() - 1);
        }
    }
    if (bases.empty()) {
        return refused(texts::ArchiveNoDescriptor);
    }
    if (bases.size() > 1) {
        return refused(texts::ArchiveTwoDictionaries);
    }
    ArchivePlan plan;
    plan.kind = ArchivePlan::Kind::Dictionary;
    bool page = false;
    for (const FileEntry& f : files) {
        const std::string& leaf = f.parts.back();
        // The dot belongs to the match: for the base "abc", "abc.htm" passes and "abcd.htm" is
        // refused.
        if (f.parts.size() != folder.size() + 1 ||
            (!folder.empty() && !sameNoCase(f.parts[0], folder[0])) ||
            !text::startsWith(text::lower(leaf), *bases.begin() + ".")) {
            return refused(texts::ArchiveOutsideItem(f.name));
        }
        if (text::lower(leaf) == *bases.begin() + ".idx") {
            plan.name = leaf.substr(0, leaf.size() - 4);
        }
        if (text::lower(leaf) == *bases.begin() + ".htm") {
            page = true;
        }
        plan.files.push_back(PlannedFile{f.index, leaf});
    }
    if (!page) {
        return refused(texts::ArchiveNoDictionaryPage(plan.name));
    }
    return ArchiveCheck{std::move(plan), {}};
}

}  // namespace

// A name flagged as UTF-8 comes back as it is, valid or not, so CheckArchiveEntries tests it
// first. Unflagged names that are valid UTF-8, plain ASCII among them, are kept too; the rest are
// tried as 866, then as 1251.
std::string DecodeEntryName(std::string_view raw, bool utf8)
{
    if (utf8 || Utf8::isValid(raw)) {
        return std::string(raw);
    }
    std::string name = CodePage866::decode(raw);
    if (nonsenseIn866(name)) {
        name = CodePage1251::decode(raw);
    }
    return name;
}

bool NameFitsLibrary(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Windows drops a dot or blank at the end of a name, so "a." would land on "a".
    if (name.back() == '.' || name.back() == ' ') {
        return false;
    }
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F ||
            std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return !isDeviceName(name);
}

ArchiveCheck CheckArchiveEntries(const std::vector<ZipEntry>& entries, std::string_view archiveName,
                                 bool toReserve, const ArchiveLimits& limits)
{
    if (entries.size() > limits.entries) {
        return refused(texts::ArchiveTooManyEntries);
    }
    std::vector<FileEntry> files;
    std::set<std::string> seen;
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries[i];
        if (e.utf8 && !Utf8::isValid(e.rawName)) {
            return refused(texts::ArchiveBadName(CodePage866::decode(e.rawName)));
        }
        const std::string name = DecodeEntryName(e.rawName, e.utf8);
        bool folder = false;
        std::vector<std::string> parts = splitPath(name, folder);
        if (std::string why = pathRefusal(name, parts); !why.empty()) {
            return refused(why);
        }
        if (e.symlink) {
            return refused(texts::ArchiveSymlink(name));
        }
        if (e.encrypted) {
            return refused(texts::ArchiveEncrypted(name));
        }
        // total never exceeds the limit, so the difference cannot wrap, while total + e.size
        // could. Folder entries count too.
        if (e.size > limits.totalBytes - total) {
            return refused(texts::ArchiveTooLarge);
        }
        total += e.size;
        // With a ratio of 100, 1,000,000 bytes from 10,000 packed ones pass (10,000 is not above
        // 10,000), from 9,999 they do not. Dividing avoids the overflow a product could bring;
        // limits.ratio must not be 0.
        if (e.size > limits.ratioFloor &&
            e.size / limits.ratio > (e.compressedSize == 0 ? 1 : e.compressedSize)) {
            return refused(texts::ArchiveBomb(name));
        }
        // Skipped only now, so that a folder entry's name and size have been checked as well.
        if (folder) {
            continue;
        }
        // The parts are joined anew with "/" and lowered, so "A\x" and "a/X" count as one file, as
        // on a file system that ignores letter case.
        if (!seen.insert(text::lower(joined(parts, 0, parts.size()))).second) {
            return refused(texts::ArchiveDuplicateName(name));
        }
        files.push_back(FileEntry{i, std::move(parts), name});
    }
    if (files.empty()) {
        return refused(texts::ArchiveEmpty);
    }
    // The module folders the descriptors stand in: the top, NAME/, Commentaries/NAME/.
    std::map<std::string, std::vector<std::string>> modules;
    for (const FileEntry& f : files) {
        const std::size_t depth = f.parts.size();
        if (!isDescriptorName(f.parts.back())) {
            continue;
        }
        if (depth == 1 || depth == 2 || (depth == 3 && sameNoCase(f.parts[0], "Commentaries"))) {
            std::vector<std::string> prefix(f.parts.begin(), f.parts.end() - 1);
            if (depth == 3) {
                prefix[0] = "Commentaries";
            }
            // Keyed by the lowered path, an installed and a reserve descriptor in one folder make
            // one module, while "M" and "Commentaries/M" make two. A module at the top has the
            // empty key.
            modules[text::lower(joined(prefix, 0, prefix.size()))] = prefix;
        }
    }
    if (modules.size() > 1) {
        return refused(texts::ArchiveTwoModules);
    }
    ArchiveCheck check = modules.empty()
                             ? planDictionary(files)
                             : planModule(files, modules.begin()->second, archiveName, toReserve);
    if (check.plan) {
        // The sum covers the whole archive, so it can exceed the sizes of the planned files when a
        // second descriptor was dropped.
        check.plan->totalBytes = total;
    }
    return check;
}

}  // namespace vmu
