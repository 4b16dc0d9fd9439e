#pragma once

#include <string>
#include <string_view>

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
};

/// The text with ё written as е and Ё as Е.
std::string FoldYo(std::string_view text);

}  // namespace vmu
