/*
 * Gathers the letters typed into a list into a run and finds the first entry that begins with
 * them. Letters and entries go through the same folding before they are compared.
 */
#include "window/type_ahead.h"

#include "library/text.h"

namespace vmu {

const std::string& TypeAheadRun::add(int toList, std::string_view text, std::uint64_t atMs)
{
    // The times are unsigned, so atMs >= lastMs must be tested before the subtraction: 400 - 500
    // would wrap to a huge pause.
    const bool goesOn =
        !letters.empty() && list == toList && atMs >= lastMs && atMs - lastMs <= kTypeAheadPauseMs;
    if (!goesOn) {
        letters.clear();
    }
    letters.append(text);
    list = toList;
    lastMs = atMs;
    return letters;
}

std::string TypeAheadFold(std::string_view text)
{
    // Lower case first, so that Ё comes down to ё, which then is е.
    return text::replaceAll(text::lower(text), "ё", "е");
}

int FirstEntryStartingWith(const std::vector<std::string>& entries, std::string_view letters)
{
    const std::string wanted = TypeAheadFold(letters);
    if (wanted.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (text::startsWith(TypeAheadFold(entries[i]), wanted)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace vmu
