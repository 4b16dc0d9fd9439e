#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vmu {

/// How long a pause ends a run of letters typed into a list, in milliseconds.
inline constexpr std::uint64_t kTypeAheadPauseMs = 1000;

/// The letters typed into one list in a run, each within kTypeAheadPauseMs of the one before.
struct TypeAheadRun {
    std::string letters;
    int list = -1;
    /// When the last letter of the run was typed, in the front end's milliseconds.
    std::uint64_t lastMs = 0;

    /// Adds the text typed into a list at a time; a pause, another list or a clock that went
    /// back starts a new run with it. Returns the run's letters.
    const std::string& add(int toList, std::string_view text, std::uint64_t atMs);
    void clear() { *this = TypeAheadRun{}; }
};

/// The form in which typed letters and entries are compared: lower case, Latin and Cyrillic
/// alike, and ё taken for е.
std::string TypeAheadFold(std::string_view text);

/// The first entry, in the order given, that begins with the letters in that form; -1 when
/// none does or the letters are empty.
int FirstEntryStartingWith(const std::vector<std::string>& entries, std::string_view letters);

}  // namespace vmu
