#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library/archive_plan.h"

namespace vmu {

class IFileSystem;
class frmMain;

/// What installing one archive came to.
struct InstallOutcome {
    enum class Result {
        Installed,
        /// The archive was not taken: it breaks a rule, is damaged or cannot be read.
        Refused,
        /// A write failed; the library is as it was.
        Failed,
        /// An item of the same name is there and was not to be replaced.
        Declined,
    };
    Result result = Result::Refused;
    /// Why it was not installed (or what was left over after it was), for the user.
    std::string message;
    ArchivePlan::Kind kind = ArchivePlan::Kind::Module;
    /// The list entry of the item: a module's folder name, a dictionary's ".idx" file name.
    std::string entry;

    bool installed() const { return result == Result::Installed; }
};

/// Installs the module or dictionary of a zip archive into the library at root, installed or
/// in reserve. The archive is checked whole before anything is written; its files are
/// unpacked into a temporary folder beside the destination, flushed and renamed into place.
/// An item of the same name is replaced only when replace(entry) says so: it is set aside
/// until the new one is in place and put back on any failure, so a failure leaves the library
/// as it was and no temporary folder behind. Under the library's lock.
InstallOutcome InstallArchive(IFileSystem& fs, const std::string& root, const std::string& archive,
                              bool toReserve,
                              const std::function<bool(const std::string& entry)>& replace);

/// Ctrl+I and a drop of archives on a list: installs each archive into the state of the pane
/// (0 installed, 1 reserve), asking before an item is replaced, then lists the contour of the
/// last item installed with it selected.
void InstallArchives(frmMain& w, const std::vector<std::string>& archives, std::uint8_t pane);

}  // namespace vmu
