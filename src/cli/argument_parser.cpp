/*
 * Turns an argument list into a ParsedArguments value and touches nothing else. ParseArguments
 * walks the list once from left to right, looks each long option up in kOptions, stores its value
 * and gathers the positional arguments, the first of which becomes the command. The first argument
 * it cannot read ends the walk with UsageError. FirstPositional makes a similar walk without
 * refusing anything, and both rely on takesValue to know which options take up the next argument.
 */
#include "cli/argument_parser.h"

#include <array>
#include <cstddef>

#include "cli/cli_texts.h"

namespace vmu::cli {
namespace {

enum class Option { Root, Json, To, In, Category, Form, Output, Replace, Help, Version };

struct OptionShape {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array<OptionShape, 10> kOptions = {{
    {"root", Option::Root, true},
    {"json", Option::Json, false},
    {"to", Option::To, true},
    {"in", Option::In, true},
    {"category", Option::Category, true},
    {"form", Option::Form, true},
    {"output", Option::Output, true},
    {"replace", Option::Replace, false},
    {"help", Option::Help, false},
    {"version", Option::Version, false},
}};

// Names match whole and in exact case: "ro" or "Root" finds nothing. The pointer leads into the
// static table.
const OptionShape* FindOption(std::string_view name)
{
    for (const OptionShape& shape : kOptions) {
        if (shape.name == name) {
            return &shape;
        }
    }
    return nullptr;
}

bool IsPositional(const std::string& argument)
{
    return argument.size() < 2 || argument[0] != '-';
}

// A repeated option overwrites its earlier value, so the last one counts. Options without a value
// arrive with an empty string, which their cases ignore.
void Store(ParsedArguments& parsed, Option option, std::string value)
{
    CommandRequest& request = parsed.request;
    switch (option) {
    case Option::Root: parsed.root = std::move(value); break;
    case Option::To: request.to = std::move(value); break;
    case Option::In: request.in = std::move(value); break;
    case Option::Category: request.category = std::move(value); break;
    case Option::Form: request.form = std::move(value); break;
    case Option::Output: request.output = std::move(value); break;
    case Option::Json: request.json = true; break;
    case Option::Replace: request.replace = true; break;
    case Option::Help:
    case Option::Version: break;
    }
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments)
{
    ParsedArguments parsed;
    std::vector<std::string> positional;
    bool help = false;
    bool version = false;
    // Options stored before the refused one stay in the returned copy, so a caller must look at
    // action before using request.
    const auto refuse = [&parsed](std::string error) {
        parsed.action = ParsedArguments::Action::UsageError;
        parsed.error = std::move(error);
        return parsed;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            positional.insert(positional.end(),
                              arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                              arguments.end());
            break;
        }
        if (IsPositional(argument)) {
            positional.push_back(argument);
            continue;
        }
        if (argument[1] != '-') {
            // One-letter options, which may stand together; -h is the only one.
            for (const char letter : std::string_view(argument).substr(1)) {
                if (letter != 'h') {
                    return refuse(cli_texts::UnknownOption(std::string(1, letter)));
                }
            }
            help = true;
            continue;
        }
        const std::string_view text = std::string_view(argument).substr(2);
        const std::size_t equals = text.find('=');
        // Without "=" the position is npos and substr takes the whole text. "--to=reserve" gives
        // the name "to" and, below, the value "reserve"; a second "=" stays in the value.
        const std::string_view name = text.substr(0, equals);
        const OptionShape* shape = FindOption(name);
        if (shape == nullptr) {
            return refuse(cli_texts::UnknownOption(name));
        }
        std::string value;
        if (equals != std::string_view::npos) {
            if (!shape->takesValue) {
                return refuse(cli_texts::UnexpectedValue("--" + std::string(name)));
            }
            value = std::string(text.substr(equals + 1));
        } else if (shape->takesValue) {
            if (i + 1 == arguments.size()) {
                return refuse(cli_texts::MissingValue(argument));
            }
            // The next argument is taken whatever it looks like: "--to --json" stores "--json" as
            // the value of --to. Moving i keeps it from being read again.
            value = arguments[++i];
        }
        help = help || shape->option == Option::Help;
        version = version || shape->option == Option::Version;
        Store(parsed, shape->option, std::move(value));
    }

    // "vmu help" asks for the help as "vmu --help" does.
    if (help || (!positional.empty() && positional.front() == "help")) {
        // Help wins over the version when both are asked for.
        parsed.action = ParsedArguments::Action::Help;
    } else if (version) {
        parsed.action = ParsedArguments::Action::Version;
    }
    // The command is filled in for Help and Version too: "--help move" gives Help with the command
    // "move".
    if (!positional.empty()) {
        parsed.request.command = positional.front();
        parsed.request.arguments.assign(positional.begin() + 1, positional.end());
    }
    return parsed;
}

std::optional<std::string> FirstPositional(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            if (i + 1 < arguments.size()) {
                return arguments[i + 1];
            }
            return std::nullopt;
        }
        if (IsPositional(argument)) {
            return argument;
        }
        if (argument[1] == '-') {
            const OptionShape* shape = FindOption(std::string_view(argument).substr(2));
            // "--root DIR list" skips DIR and yields "list". "--root=DIR" is not found in the
            // table because of its "=", so nothing is skipped, as its value takes no argument of
            // its own.
            if (shape != nullptr && shape->takesValue) {
                ++i;
            }
        }
    }
    return std::nullopt;
}

bool NamesCommand(const std::vector<std::string>& arguments)
{
    const std::optional<std::string> first = FirstPositional(arguments);
    return first && IsCommandName(*first);
}

}  // namespace vmu::cli
