/*
 * Keeps files as a map from full path to bytes and folders as a separate set, and builds a main
 * window that reaches both through the file system interface. Folders come into being through
 * addFile alone: writes, renames and copies fail when the target's parent folder is not in the
 * set. A caller therefore constructs MemoryWindow, fills its fs with addFile, calls load, and then
 * runs the procedures under test on w.
 */
#pragma once

// A host's tree held in memory, and the window around it, for fuzzing the procedures that
// read a whole contour: nothing reaches a disk, and the outside world answers nothing.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "events/main_window_events.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "platform/quiet_services.h"
#include "platform/services.h"
#include "window/frm_main.h"

namespace vmu::fuzz {

/// Files and folders by full path; writes, renames and copies change the map.
class MemoryFileSystem final : public IFileSystem {
public:
    void addFile(const std::string& path, const std::string& bytes)
    {
        m_files[path] = bytes;
        // Registers each ancestor as a folder: "/lib/a/velmora.ini" adds "/lib/a" and "/lib", then
        // stops, as the parent of "/lib" is empty.
        for (std::string folder = parentOf(path); !folder.empty(); folder = parentOf(folder)) {
            m_folders.insert(folder);
        }
    }

    bool isFile(const std::string& path) override { return m_files.count(path) != 0; }
    bool isDirectory(const std::string& path) override { return m_folders.count(path) != 0; }
    // A folder gives 0, just as a missing path does, so isDirectory is what tells the two apart.
    std::uint32_t attributes(const std::string& path) override { return isFile(path) ? 0x20 : 0; }
    std::vector<std::string> listFiles(const std::string& folder,
                                       const std::string& suffix) override
    {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : m_files) {
            // Direct children alone match, in the map's path order. The length test comes before
            // the subtraction, which would wrap for a path shorter than the suffix.
            if (parentOf(path) == folder && path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                // The extra one skips the separator. A folder passed with a trailing separator
                // equals no parent and lists nothing.
                names.push_back(path.substr(folder.size() + 1));
            }
        }
        return names;
    }
    std::vector<std::string> listSubfolders(const std::string& folder) override
    {
        std::vector<std::string> names;
        for (const std::string& path : m_folders) {
            if (parentOf(path) == folder) {
                names.push_back(path.substr(folder.size() + 1));
            }
        }
        return names;
    }
    std::optional<std::string> readFile(const std::string& path) override
    {
        const auto it = m_files.find(path);
        return it == m_files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool writeFile(const std::string& path, const std::string& bytes) override
    {
        // Unlike addFile, a write does not create the folders above the file.
        if (!isDirectory(parentOf(path))) {
            return false;
        }
        m_files[path] = bytes;
        return true;
    }
    bool flushFile(const std::string& path) override { return isFile(path); }
    bool renameFile(const std::string& from, const std::string& to) override
    {
        const auto it = m_files.find(from);
        if (it == m_files.end() || !isDirectory(parentOf(to))) {
            return false;
        }
        // The bytes are moved out before the erase, which invalidates the iterator. Storing them
        // after the erase lets a rename onto the same path keep its file; an existing target is
        // replaced.
        std::string bytes = std::move(it->second);
        m_files.erase(it);
        m_files[to] = std::move(bytes);
        return true;
    }
    bool copyFile(const std::string& from, const std::string& to) override
    {
        const auto it = m_files.find(from);
        return it != m_files.end() && writeFile(to, std::string(it->second));
    }
    bool removeFile(const std::string& path) override { return m_files.erase(path) != 0; }

private:
    static std::string parentOf(const std::string& path)
    {
        // A path without a separator, or with just a leading one, has an empty parent, which ends
        // the walk in addFile.
        const std::size_t cut = path.find_last_of(kPathSeparator);
        return cut == std::string::npos || cut == 0 ? std::string{} : path.substr(0, cut);
    }

    std::map<std::string, std::string> m_files;
    std::set<std::string> m_folders;
};

/// The window on a memory tree, loaded.
struct MemoryWindow {
    explicit MemoryWindow(const std::string& root)
        : services(quiet.with(fs)), w(services, root, true, MainWindowEvents())
    {
    }
    void load()
    {
        // Call this after the files are added, so that the load handlers find the tree in place.
        w.onLoad();
        w.onShown();
    }

    // Members are built in the order they are declared: fs and quiet must stand before services,
    // which is made from them, and services before w.
    MemoryFileSystem fs;
    /// Everything outside the window, which shows nothing, and answers nothing it is asked.
    QuietServices quiet;
    Services services;
    frmMain w;
};

}  // namespace vmu::fuzz
