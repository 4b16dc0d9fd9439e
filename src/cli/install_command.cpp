// install: what Ctrl+I and a drop of archives do.

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "library/archive_texts.h"
#include "operations/install_archive.h"
#include "platform/path_join.h"
#include "platform/zip_reader.h"

namespace vmu::cli {

// Each archive is tried in turn: a refused one neither stops the later ones nor takes back the
// earlier ones. The result can therefore be Refused while output still lists entries that were
// installed.
Outcome InstallCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    if (!ZipArchivesSupported()) {
        return Refusal(texts::ArchivesUnsupported);
    }
    const bool toReserve = request.to && *request.to == "reserve";
    Outcome outcome;
    std::vector<std::string> refusals;
    for (const std::string& archive : request.arguments) {
        // The callback ignores the text it is handed and gives request.replace as the answer for
        // every archive, so one flag decides for the whole run.
        const InstallOutcome done =
            InstallArchive(environment.fs, request.root, archive, toReserve,
                           [&](const std::string&) { return request.replace; });
        const std::string leaf(PathLeaf(archive));
        switch (done.result) {
        case InstallOutcome::Result::Installed:
            outcome.output += PlainLine(cli_texts::Installed(done.entry, toReserve)) + "\n";
            // An installed archive may still carry a message. It becomes a notice and not a
            // refusal, so the status can stay Success.
            if (!done.message.empty() && environment.notices != nullptr) {
                environment.notices->push_back(PlainLine(done.message));
            }
            break;
        case InstallOutcome::Result::Declined:
            refusals.push_back(cli_texts::InstallNotDone(leaf, cli_texts::InstallExists));
            break;
        case InstallOutcome::Result::Refused:
        case InstallOutcome::Result::Failed:
            refusals.push_back(cli_texts::InstallNotDone(leaf, done.message));
            break;
        }
    }
    if (refusals.empty()) {
        return outcome;
    }
    // One line each: all but the last as notices, the last as the command's own message.
    for (std::size_t i = 0; i + 1 < refusals.size(); ++i) {
        // With three refusals, the first two pass here and the third becomes the message below;
        // the early return above guarantees that back() has an element.
        if (environment.notices != nullptr) {
            environment.notices->push_back(PlainLine(refusals[i]));
        }
    }
    outcome.status = exit_status::Refused;
    outcome.message = refusals.back();
    return outcome;
}

}  // namespace vmu::cli
