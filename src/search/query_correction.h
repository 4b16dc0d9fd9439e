#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/title_search.h"

namespace vmu {

/// The search text retyped in the other keyboard layout, as the same keys give it in the
/// Russian ЙЦУКЕН layout when it was typed in the Latin QWERTY one, or the other way round.
///
/// The way is decided by the letters: more Latin than Cyrillic letters read as Latin typed in
/// place of Russian, more Cyrillic than Latin as the opposite; nothing for as many of both
/// (also none). Retyped are the letters and, towards Russian, the keys that hold Russian
/// letters: [ ] ; ' , . ` and with Shift { } : " < > ~ for х ъ ж э б ю ё (Х Ъ Ж Э Б Ю Ё).
/// So a "," typed in the Latin layout is the key of б; the Russian layout's own comma and
/// period lie on the keys of "?" and "/", and like every other character (digits, blanks,
/// "?", "*", "#", "!", "-") stay as typed, so a mask stays a mask. A "[" that opens a list
/// of a mask (one with a "]" after it) stays, with its "]", and the letters inside it are
/// retyped. Towards Latin, х and Х would give "[" and "{": a "[" would make a fragment a
/// mask, or open a list, so a text holding х is not retyped (no Latin title holds a "[").
std::optional<std::string> RetypedInOtherLayout(std::string_view searchText);

/// A module searched, as the search read it: its result entry, its pane and its title.
struct SearchedTitle {
    std::string entry;
    int pane = 0;
    std::string title;
};

/// A search text found something in place of the typed one.
struct Correction {
    std::string searchText;
    TitleMatches found;
};

/// What the typed search text, which matches none of the titles, was likely meant to be,
/// tried in this order: (1) the text with its е and ё spelled as a title spells them, for a
/// title it matches with ё taken for е; (2) the text retyped in the other layout; (3) that
/// retyped text spelled as in (1). Whatever is found, it is what the design's own matching
/// finds for the corrected text, so the text shown finds it again. Nothing when none of
/// them finds anything.
std::optional<Correction> CorrectSearchText(std::string_view searchText,
                                            const std::vector<SearchedTitle>& titles);

}  // namespace vmu
