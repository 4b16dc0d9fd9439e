#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/title_mask.h"

namespace vmu {

/// Decides once per search between a fragment (contained anywhere, any letter case) and a
/// mask (the whole title, letter case counting), and matches titles against it.
class TitleMatcher {
public:
    /// How the letters ё and е are told apart: as typed, or ё taken for е (Ё for Е) in both
    /// the search text and the titles.
    enum class Yo { Distinct, AsYe };

    explicit TitleMatcher(std::string_view searchText, Yo yo = Yo::Distinct);

    /// Whether the title (UTF-8) matches.
    bool matches(std::string_view title) const;
    /// Whether the title, in the code page 1251 bytes a descriptor stores, matches: what
    /// matches() gives for it decoded, mostly without decoding it. Works in memory of the
    /// matcher's own, so one matcher serves one thread.
    bool matchesStored(std::string_view bytes) const;

    /// The search text with each е or ё that matched an е or ё of the title spelled as the
    /// title spells it there (in the letter case of the search text); the search text as it
    /// is for a title it does not match. For a title that matches with ё taken for е, this
    /// is a search text that finds the title with the two told apart, unless a list of a mask
    /// is what took the letter.
    std::string respelledAfter(std::string_view title) const;

private:
    std::string m_searchText;
    bool m_isMask;
    bool m_foldsYo;
    TitleMask m_mask;
    std::string m_fragment;
    /// The fragment in the code page, when every character of it has a byte there; a title
    /// of the code page cannot hold it otherwise.
    bool m_fragmentStored = false;
    std::string m_storedFragment;
    /// What matchesStored() works in, kept from one title to the next.
    mutable std::string m_upperBytes;
    mutable std::vector<char32_t> m_codePoints;
};

/// The text with ё written as е and Ё as Е.
std::string FoldYo(std::string_view text);

}  // namespace vmu
