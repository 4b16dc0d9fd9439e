// report: the contents page as F2 writes it, without opening it.

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "cli/memory_overlay_file_system.h"
#include "library/atomic_replace.h"
#include "library/library_change.h"
#include "library/text.h"
#include "platform/output_file.h"
#include "platform/path_join.h"
#include "report/report_driver.h"
#include "window/frm_main.h"
#include "window/keys.h"

namespace vmu::cli {
namespace {

/// Writes the page to the file named: a regular or new file is replaced atomically; a device
/// or a FIFO (/dev/stdout, a pipe to another program) is written into, as a rename would put a
/// regular file in its place; a symbolic link keeps pointing to its target, which is replaced.
bool WriteOutput(IFileSystem& fs, const std::string& path, const std::string& bytes)
{
    const OutputTarget target = ExamineOutput(path);
    switch (target.kind) {
    case OutputTarget::Kind::File: return ReplaceFileAtomically(fs, target.path, bytes);
    case OutputTarget::Kind::Stream: return WriteIntoStream(target.path, bytes);
    case OutputTarget::Kind::Refused: break;
    }
    return false;
}

/// The window's page, piece by piece, straight into the file named for the output, which is
/// replaced atomically when the page is complete.
class OutputPieces final : public IPieceWriter {
public:
    /// written tells, at the end, whether the file named holds the page.
    OutputPieces(IFileSystem& fs, const std::string& path, bool& written)
        : m_writer(fs, path), m_written(written)
    {
    }
    bool append(std::string_view bytes) override { return m_writer.append(bytes); }
    bool finish() override
    {
        m_written = m_writer.commit();
        return m_written;
    }

private:
    AtomicFileWriter m_writer;
    bool& m_written;
};

Outcome MakePage(IFileSystem& fs, const CommandRequest& request,
                 const CommandEnvironment& environment, MemoryOverlayFileSystem* scratch)
{
    CommandWindow window(fs, environment, request.root);
    frmMain& w = window.open();
    if (const std::string error = ChooseRequestedContour(window, request); !error.empty()) {
        return Refusal(error);
    }
    const bool bookForm = *request.form == "book";
    const std::string page = JoinPath(w.RootPath, ReportPageName(bookForm));
    // A regular file named for the output takes the page as the window makes it, under the
    // library's lock, whose journal has the temporary file beside the output cleared should
    // the command be killed while writing it: the page is never held in memory.
    std::optional<LibraryChange> change;
    bool outputWritten = false;
    const bool intoFile = scratch != nullptr && *request.output != kStandardOutput &&
                          ExamineOutput(*request.output).kind == OutputTarget::Kind::File;
    if (intoFile) {
        change.emplace(environment.fs, w.RootPath);
        if (!change->held()) {
            return Refusal(LibraryBusyText);
        }
        const std::string target = ExamineOutput(*request.output).path;
        scratch->redirectPieces(page, [&environment, target, &outputWritten] {
            return std::make_unique<OutputPieces>(environment.fs, target, outputWritten);
        });
    }
    window.dialogs.questionAnswers.push_back(bookForm ? IDialogs::Answer::Yes
                                                      : IDialogs::Answer::No);
    // The page for a file archive is followed by the offer of the archives, which report
    // declines: pack writes them.
    if (!bookForm) {
        window.dialogs.questionAnswers.push_back(IDialogs::Answer::No);
    }
    window.press(keys::F2);

    if (intoFile && !outputWritten) {
        return Refusal(cli_texts::OutputNotWritten(*request.output));
    }
    if (!window.dialogs.warnings.empty()) {
        return Refusal(window.warningText());
    }
    // The window opens the page once it is written, and only then.
    const bool opened = std::find(window.shell.opened.begin(), window.shell.opened.end(), page) !=
                        window.shell.opened.end();
    if (window.refused() || !opened) {
        return Refusal(cli_texts::ReportNotWritten(page));
    }
    if (scratch == nullptr) {
        return {exit_status::Success, page + "\n", {}};
    }
    if (intoFile) {
        return {exit_status::Success, *request.output + "\n", {}};
    }
    std::optional<std::string> bytes = scratch->written(page);
    if (!bytes) {
        return Refusal(cli_texts::ReportNotWritten(page));
    }
    if (*request.output == kStandardOutput) {
        // The page itself is the command's output.
        return {exit_status::Success, std::move(*bytes), {}};
    }
    // Under the library's lock, whose journal has the temporary file beside the output cleared
    // should the command be killed while writing it.
    const LibraryChange streamChange(environment.fs, w.RootPath);
    if (!streamChange.held()) {
        return Refusal(LibraryBusyText);
    }
    if (!WriteOutput(environment.fs, *request.output, *bytes)) {
        return Refusal(cli_texts::OutputNotWritten(*request.output));
    }
    return {exit_status::Success, *request.output + "\n", {}};
}

}  // namespace

std::string ChooseRequestedContour(CommandWindow& window, const CommandRequest& request)
{
    frmMain& w = window.window();
    // "all", or no contour, is the page of every contour that F2 makes from the help entry;
    // --category names a category, also one named "all".
    int contour = w.Combo1.last();
    if (!request.arguments.empty() &&
        (request.category || text::upper(text::trimBlanks(request.arguments[0])) != "ALL")) {
        const ContourLookup lookup =
            FindContour(w.Combo1, NamedContour(request, request.arguments[0]));
        if (lookup.index < 0) {
            return lookup.error;
        }
        contour = lookup.index;
    }
    if (contour != w.Contour()) {
        window.chooseContour(contour);
    }
    return {};
}

Outcome ReportCommand(const CommandRequest& request, const CommandEnvironment& environment)
{
    if (!request.output) {
        return MakePage(environment.fs, request, environment, nullptr);
    }
    // The page is made in memory and only its bytes go to the file named: the root's own page
    // stays as it was.
    MemoryOverlayFileSystem scratch(environment.fs);
    return MakePage(scratch, request, environment, &scratch);
}

}  // namespace vmu::cli
