// pack: the page for a file archive and, beside it, the zip archive of every item it links.

#include <filesystem>
#include <system_error>

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "platform/zip_writer.h"
#include "report/archive_pack.h"
#include "report/report_driver.h"
#include "window/frm_main.h"

namespace vmu::cli {
namespace {

/// Makes the folder and those above it; false when it is not a folder afterwards.
bool MakeFolder(IFileSystem& fs, const std::string& folder)
{
    if (fs.isDirectory(folder)) {
        return true;
    }
    // Paths are UTF-8 everywhere; as char8_t they are read so on Windows too.
    const std::u8string name(reinterpret_cast<const char8_t*>(folder.data()), folder.size());
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(name), error);
    return fs.isDirectory(folder);
}

}  // namespace

Outcome PackCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    if (!ZipWritingAvailable()) {
        return Refusal(cli_texts::ArchivesUnsupported);
    }
    const std::string folder = *request.output;
    if (!MakeFolder(environment.fs, folder)) {
        return Refusal(cli_texts::OutputNotWritten(folder));
    }
    // The page exactly as report writes the archive form into a file of the folder.
    CommandRequest page = request;
    page.form = "archive";
    page.output = JoinPath(folder, ReportPageName(false));
    Outcome made = ReportCommand(page, environment);
    if (made.status != exit_status::Success) {
        return made;
    }

    CommandWindow window(environment.fs, environment, request.root);
    frmMain& w = window.open();
    if (const std::string error = ChooseRequestedContour(window, request); !error.empty()) {
        return Refusal(error);
    }
    const ArchivesOutcome archives = WriteArchives(w, w.HelpEntrySelected(), folder);
    for (const std::string& path : archives.written) {
        made.output += path + "\n";
    }
    if (!archives.failed.empty()) {
        std::string items;
        for (const std::string& item : archives.failed) {
            items += (items.empty() ? "" : ", ") + item;
        }
        return {exit_status::Refused, made.output, cli_texts::ArchivesNotWritten(items)};
    }
    return made;
}

}  // namespace vmu::cli
