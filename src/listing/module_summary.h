#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "listing/summary_texts.h"

namespace vmu {

/// What a module's descriptor says of it as a whole.
struct ModuleSummary {
    std::int32_t BookCount = 0;
    std::string Title;
    std::string Language;
    bool IsBible = false;
    std::string Testaments;
};

/// The summary of a module from its descriptor text; reads no file.
ModuleSummary DescribeModule(std::string_view descriptor);
/// A number and the Russian noun form that agrees with it: kind 0 words, kind 1 books.
std::string CountPhrase(std::int32_t n, std::uint8_t kind);
/// The noun form of CountPhrase alone.
const char* CountNoun(std::int32_t n, std::uint8_t kind);
/// The number of articles of a dictionary from its index file's text.
std::int32_t DictionaryArticleCount(std::string_view indexText);
/// A number as the descriptor writes it: its longest leading decimal number, blanks inside
/// skipped, rounded half to even, held to the 32-bit range; 0 when there is none.
std::int32_t ReadNumber(std::string_view value);

inline constexpr const char* kNoData = texts::NoData;

}  // namespace vmu
