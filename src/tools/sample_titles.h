#pragma once

// The titles of the modules and dictionaries of a sample library, drawn from the word stock.

#include <string>
#include <string_view>

#include "tools/sample_plans.h"
#include "tools/sample_random.h"

namespace vmu::sample {

/// A module title as drawn from the word stock, before any number sets it apart.
struct TitleDraft {
    std::string base;
    std::string shortBase;
};

/// A dictionary title as drawn from the word stock, before any number sets it apart.
struct DictionaryTitleDraft {
    std::string base;
    std::string qualifier;  // the lexicographer's name, when the title has one
};

/// A title for a module of the kind and language; its short base is the abbreviation a Bible
/// comes with, or else the title's initials.
TitleDraft drawTitle(Random& random, ModuleKind kind, bool russian);

/// What goes between a module title and the number that sets it apart from an equal one.
std::string_view titleNumberSeparator(ModuleKind kind, bool russian);

/// A title for a dictionary of the language, which names a lexicographer half of the time.
DictionaryTitleDraft drawDictionaryTitle(Random& random, bool russian);

}  // namespace vmu::sample
