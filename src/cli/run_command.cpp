/*
 * Takes a parsed command line through its checks to the handler that does the work, and turns the
 * handler's Outcome into printed text and an exit status. One constant table drives this, holding
 * for a command its name, argument bounds, accepted options and handler. RunCommand looks the
 * command up, tests the request against its row, then tests the root folder, and only then calls
 * the handler. Handlers depend on that order, since some read arguments and options without
 * testing that they are present. The table also feeds the list of names and the guess at a
 * mistyped one.
 */
#include "cli/run_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>

#include "cli/cli_texts.h"
#include "cli/command_window.h"
#include "cli/commands.h"
#include "library/utf8.h"
#include "platform/i_file_system.h"

namespace vmu::cli {
namespace {

using Handler = Outcome (*)(const CommandRequest&, const CommandEnvironment&);

/// The most arguments of a command that takes any number of them.
constexpr std::size_t kManyArguments = 100000;

/// What a command takes.
struct CommandShape {
    const char* name;
    const char* usage;
    // Both bounds include a contour given by --category: info with --category and one NAME counts
    // as 2 and meets its minimum.
    std::size_t minArguments;
    std::size_t maxArguments;
    /// The first argument is a CONTOUR, which --category may name instead.
    bool contour;
    bool json;
    bool to;
    bool in;
    bool form;  // --form and --output
    Handler run;
    /// --output, a folder, which the command requires.
    bool outputFolder = false;
};

// Row order is the order of CommandNames and settles ties in ClosestCommandName. The array size
// must equal the number of rows: with fewer rows the rest would have a null name, which FindShape
// cannot compare. The five flags after the bounds are positional: contour, json, to, in, form.
constexpr std::array<CommandShape, 12> kCommands = {{
    {"list", "list [CONTOUR] [--json]", 0, 1, true, true, false, false, false, ListCommand},
    {"info", "info CONTOUR NAME [--json]", 2, 2, true, true, false, false, false, InfoCommand},
    {"move", "move CONTOUR NAME... [--to installed|reserve]", 2, SIZE_MAX, true, false, true, false,
     false, MoveCommand},
    {"search", "search QUERY [--in CONTOUR] [--json]", 1, 1, false, true, false, true, false,
     SearchCommand},
    {"report", "report [CONTOUR|all] --form book|archive [--output FILE]", 0, 1, true, false, false,
     false, true, ReportCommand},
    {"pack", "pack [CONTOUR|all] --output DIR", 0, 1, true, false, false, false, false, PackCommand,
     true},
    {"categories", "categories [--json]", 0, 0, false, true, false, false, false,
     CategoriesCommand},
    {"set-categories", "set-categories CONTOUR NAME \"|a|b|\"", 3, 3, true, false, false, false,
     false, SetCategoriesCommand},
    {"set-language", "set-language NAME TEXT", 2, 2, false, false, false, false, false,
     SetLanguageCommand},
    {"install", "install FILE.zip... [--to installed|reserve] [--replace]", 1, kManyArguments,
     false, false, true, false, false, InstallCommand},
    {"undo", "undo", 0, 0, false, false, false, false, false, UndoCommand},
    {"redo", "redo", 0, 0, false, false, false, false, false, RedoCommand},
}};

const CommandShape* FindShape(const std::string& name)
{
    for (const CommandShape& shape : kCommands) {
        if (name == shape.name) {
            return &shape;
        }
    }
    return nullptr;
}

/// Why the request does not fit the command's usage; empty text when it fits.
std::string UsageProblem(const CommandShape& shape, const CommandRequest& request)
{
    if (request.category && !shape.contour && !shape.in) {
        return cli_texts::OptionNotTaken("--category");
    }
    // For search both would fill the same field, and WithCategoryInPlace would overwrite the --in
    // value.
    if (request.category && request.in) {
        return cli_texts::CategoryAndIn;
    }
    // --category stands for the CONTOUR argument.
    const std::size_t count =
        request.arguments.size() + (request.category && shape.contour ? 1 : 0);
    if (count < shape.minArguments || count > shape.maxArguments) {
        return cli_texts::Usage(shape.usage);
    }
    if (request.json && !shape.json) {
        return cli_texts::OptionNotTaken("--json");
    }
    if (request.to && !shape.to) {
        return cli_texts::OptionNotTaken("--to");
    }
    // The table has no flag for --replace, so the handler itself identifies the command that takes
    // it.
    if (request.replace && shape.run != InstallCommand) {
        return cli_texts::OptionNotTaken("--replace");
    }
    if (request.in && !shape.in) {
        return cli_texts::OptionNotTaken("--in");
    }
    if (request.form && !shape.form) {
        return cli_texts::OptionNotTaken("--form");
    }
    if (request.output && !shape.form && !shape.outputFolder) {
        return cli_texts::OptionNotTaken("--output");
    }
    // PackCommand dereferences the output without testing it, so its presence must be settled
    // here.
    if (shape.outputFolder && (!request.output || request.output->empty())) {
        return cli_texts::OutputFolderRequired;
    }
    // Move planning takes every value but "reserve" as the installed list, so a misspelt one has
    // to stop here.
    if (request.to && *request.to != "installed" && *request.to != "reserve") {
        return cli_texts::ToValues;
    }
    if (shape.form) {
        // Page making dereferences the form and treats anything but "book" as the archive form.
        // pack skips this block because it sets the form itself.
        if (!request.form) {
            return cli_texts::FormRequired;
        }
        if (*request.form != "book" && *request.form != "archive") {
            return cli_texts::FormValues;
        }
        if (request.output && request.output->empty()) {
            return cli_texts::EmptyOutput;
        }
    }
    // The window does nothing with a shorter answer.
    if (shape.run == SearchCommand && Utf8::length(request.arguments[0]) < 2) {
        return cli_texts::QueryTooShort;
    }
    return {};
}

/// The request with --category's name where the command takes its contour: the first
/// argument, or --in for search.
CommandRequest WithCategoryInPlace(const CommandShape& shape, CommandRequest request)
{
    // The category field stays set after the copy, which lets ChooseRequestedContour tell a
    // category named "all" from the word that asks for every contour.
    if (request.category) {
        if (shape.contour) {
            request.arguments.insert(request.arguments.begin(), *request.category);
        } else {
            // UsageProblem has already refused --category for commands with neither a contour nor
            // --in, so this branch is reached only by one that takes --in.
            request.in = *request.category;
        }
    }
    return request;
}

}  // namespace

void WriteErrorLine(std::ostream& err, std::string_view text)
{
    err << "vmu: " << PlainLine(text) << '\n';
}

const std::vector<std::string>& CommandNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const CommandShape& shape : kCommands) {
            all.emplace_back(shape.name);
        }
        return all;
    }();
    return names;
}

bool IsCommandName(const std::string& name)
{
    return FindShape(name) != nullptr;
}

std::string ClosestCommandName(std::string_view name)
{
    // The command at the fewest edits (a letter put in, left out, changed, or two letters
    // swapped), when that is at most two and less than half the name.
    const auto distance = [](std::string_view a, std::string_view b) {
        // d[i][j] is the fewest edits between the first i bytes of a and the first j bytes of b.
        // Row and column 0 are plain insertions or deletions.
        std::vector<std::vector<std::size_t>> d(a.size() + 1,
                                                std::vector<std::size_t>(b.size() + 1));
        for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
        for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i) {
            for (std::size_t j = 1; j <= b.size(); ++j) {
                const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
                // Two neighbouring letters swapped cost one edit instead of two changes: "mvoe"
                // against "move" gives 1.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
                }
            }
        }
        return d[a.size()][b.size()];
    };
    std::string best;
    // One above the limit, so that the strict comparison below accepts at most two edits.
    std::size_t bestDistance = 3;
    for (const std::string& command : CommandNames()) {
        const std::size_t edits = distance(name, command);
        // Two edits need a longer name of at least five bytes, as 4 < 4 fails. On a tie the
        // earlier command stays: "rndo" is one edit from both undo and redo, and gives undo.
        if (edits < bestDistance && edits * 2 < std::max(name.size(), command.size())) {
            best = command;
            bestDistance = edits;
        }
    }
    return best;
}

int RunCommand(const CommandRequest& request, std::ostream& out, std::ostream& err,
               const CommandEnvironment& environment)
{
    const CommandShape* shape = FindShape(request.command);
    if (shape == nullptr) {
        std::string commands;
        for (const std::string& name : CommandNames()) {
            commands += (commands.empty() ? "" : ", ") + name;
        }
        WriteErrorLine(err, cli_texts::UnknownCommand(request.command, commands,
                                                      ClosestCommandName(request.command)));
        return exit_status::UsageError;
    }
    if (const std::string problem = UsageProblem(*shape, request); !problem.empty()) {
        WriteErrorLine(err, std::string(shape->name) + ": " + problem);
        return exit_status::UsageError;
    }
    // An empty root would be the current folder, wherever a script with an unset variable runs.
    if (request.root.empty()) {
        WriteErrorLine(err, !request.noLibrary.empty()
                                ? request.noLibrary
                                : std::string(shape->name) + ": " + cli_texts::EmptyRoot);
        return exit_status::UsageError;
    }
    if (!environment.fs.isDirectory(request.root)) {
        WriteErrorLine(err, std::string(shape->name) + ": " + cli_texts::NoRoot(request.root));
        return exit_status::UsageError;
    }
    std::vector<std::string> notices;
    // The copy carries a local list in place of the caller's notices, so the handler's notices are
    // printed here and the caller's list is left untouched.
    CommandEnvironment noticed = environment;
    noticed.notices = &notices;
    // The category moves into place only after UsageProblem, which adds it to the argument count
    // itself; done earlier, it would be counted twice.
    const Outcome outcome = shape->run(WithCategoryInPlace(*shape, request), noticed);
    // Output is written even when the status is a failure: a move that failed for some items still
    // reports those that moved. The flush puts it ahead of the error lines when both streams share
    // a terminal.
    out << outcome.output;
    out.flush();
    for (const std::string& notice : notices) {
        err << "vmu: " << shape->name << ": " << notice << '\n';
    }
    if (outcome.status != exit_status::Success) {
        // A handler may fail without a message; a general text then keeps the error line from
        // ending in nothing.
        WriteErrorLine(err, std::string(shape->name) + ": " +
                                (outcome.message.empty() ? cli_texts::NotDone : outcome.message));
    }
    return outcome.status;
}

}  // namespace vmu::cli
