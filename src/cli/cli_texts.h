#pragma once

#include <string>
#include <string_view>

/// Every text the command line writes of its own; the window's texts (titles, warnings,
/// the info line) are passed on as the window shows them.
namespace vmu::cli::cli_texts {

inline std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

inline std::string NoRoot(std::string_view root)
{
    return "the library folder " + Quoted(root) + " does not exist";
}
inline std::string NoContour(std::string_view name)
{
    return "no contour " + Quoted(name) + " (name it by its text in the contour list or by its index from 0)";
}
inline std::string AmbiguousContour(std::string_view name)
{
    return Quoted(name) + " names more than one contour; give its index";
}
inline constexpr const char* HelpHasNoList = "the help entry has no list of items";
inline std::string NoItem(std::string_view name, std::string_view contour)
{
    return "no item " + Quoted(name) + " in " + Quoted(contour);
}

// move
inline std::string InBothLists(std::string_view name)
{
    return Quoted(name) + " is both installed and in reserve; give --to to say which to move";
}
inline std::string AlreadyInstalled(std::string_view name)
{
    return Quoted(name) + " is installed already";
}
inline std::string AlreadyInReserve(std::string_view name)
{
    return Quoted(name) + " is in reserve already";
}
inline std::string MoveRefused(std::string_view name)
{
    return "the window refused to move " + Quoted(name);
}
inline std::string NotMoved(std::string_view name)
{
    return Quoted(name) + " was not moved";
}
inline std::string Moved(std::string_view name, bool toReserve)
{
    return "moved " + std::string(name) + (toReserve ? " to reserve" : " to installed");
}

// search
inline constexpr const char* QueryTooShort = "the query needs at least two characters";
inline constexpr const char* NothingSearched =
    "the dictionaries have no titles to search; end the query with % to search every book contour";
inline constexpr const char* SearchNotRun = "the window ran no search";

// report
inline std::string ReportNotWritten(std::string_view path)
{
    return "the contents page " + Quoted(path) + " was not written";
}
inline std::string OutputNotWritten(std::string_view path)
{
    return "could not write " + Quoted(path) + "; it is unchanged";
}

// categories and language
inline std::string UnknownCategory(std::string_view name)
{
    return "no category " + Quoted(name) + " in categories.lst";
}
inline std::string CategoriesRefused(std::string_view name, std::string_view contour)
{
    return "the window refused to edit the categories of " + Quoted(name) + " in " + Quoted(contour);
}
inline std::string LanguageRefused(std::string_view name)
{
    return "the window refused to edit the language of " + Quoted(name);
}
inline std::string CategoriesSet(std::string_view name, std::string_view value)
{
    return std::string(name) + ": Categories = " + std::string(value);
}
inline std::string LanguageSet(std::string_view name, std::string_view value)
{
    return std::string(name) + ": // Language = " + std::string(value);
}

// usage
inline std::string UnknownCommand(std::string_view name)
{
    return "unknown command " + Quoted(name);
}
inline std::string Usage(std::string_view usage)
{
    return "usage: vmu [--root DIR] " + std::string(usage);
}
inline std::string OptionNotTaken(std::string_view option)
{
    return "this command takes no " + std::string(option);
}
inline constexpr const char* ToValues = "--to takes installed or reserve";
inline constexpr const char* FormValues = "--form takes book or archive";
inline constexpr const char* FormRequired = "--form book|archive is required";
inline constexpr const char* EmptyOutput = "--output needs a file name";

}  // namespace vmu::cli::cli_texts
