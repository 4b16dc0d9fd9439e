#pragma once

// Folder, file and short names made from the titles of a sample library.

#include <string>
#include <string_view>

namespace vmu::sample {

/// The word with its first letter in upper case.
std::string capitalized(std::string_view word);

/// Keeps what is safe in a folder or file name everywhere: letters, digits and hyphens.
std::string nameSafe(std::string_view word);

/// The name-safe words of a phrase up to and including its given count of meaningful words,
/// joined by the separator, so that a name never ends in "on" or "на".
std::string leadingWords(std::string_view phrase, std::string_view separator, int count);

/// Up to five capital initials of the meaningful words, or the start of the first word.
std::string initialsOf(std::string_view title);

/// What goes between a folder or file name and the number that sets it apart: a space in a
/// name of words, nothing after a short abbreviation, a hyphen after a longer one.
std::string_view separatorFor(std::string_view base);

/// The number with zeros in front up to the given width.
std::string zeroPadded(int number, int width);

/// How many decimal digits the number has.
int digitsOf(int number);

}  // namespace vmu::sample
