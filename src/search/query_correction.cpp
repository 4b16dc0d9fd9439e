/*
 * Finds a corrected spelling for a search text and the titles it matches. CorrectSearchText drives
 * the attempts and returns at the first that finds something. Each candidate text goes through
 * matchAll, whose matcher does not fold ё, so the results shown belong to the text shown. Retyping
 * works on code points: the text is decoded, mapped through the key table and encoded again as
 * UTF-8. Nothing is kept between calls.
 */
#include "search/query_correction.h"

#include <array>
#include <utility>

#include "library/utf8.h"
#include "search/title_matcher.h"

namespace vmu {
namespace {

// The keys of the Latin and the Russian layout, key by key, without and with Shift.
constexpr std::array<std::pair<char32_t, char32_t>, 66> kKeys = {{
    {U'q', U'й'}, {U'w', U'ц'}, {U'e', U'у'}, {U'r', U'к'}, {U't', U'е'},  {U'y', U'н'},
    {U'u', U'г'}, {U'i', U'ш'}, {U'o', U'щ'}, {U'p', U'з'}, {U'[', U'х'},  {U']', U'ъ'},
    {U'a', U'ф'}, {U's', U'ы'}, {U'd', U'в'}, {U'f', U'а'}, {U'g', U'п'},  {U'h', U'р'},
    {U'j', U'о'}, {U'k', U'л'}, {U'l', U'д'}, {U';', U'ж'}, {U'\'', U'э'}, {U'z', U'я'},
    {U'x', U'ч'}, {U'c', U'с'}, {U'v', U'м'}, {U'b', U'и'}, {U'n', U'т'},  {U'm', U'ь'},
    {U',', U'б'}, {U'.', U'ю'}, {U'`', U'ё'}, {U'Q', U'Й'}, {U'W', U'Ц'},  {U'E', U'У'},
    {U'R', U'К'}, {U'T', U'Е'}, {U'Y', U'Н'}, {U'U', U'Г'}, {U'I', U'Ш'},  {U'O', U'Щ'},
    {U'P', U'З'}, {U'{', U'Х'}, {U'}', U'Ъ'}, {U'A', U'Ф'}, {U'S', U'Ы'},  {U'D', U'В'},
    {U'F', U'А'}, {U'G', U'П'}, {U'H', U'Р'}, {U'J', U'О'}, {U'K', U'Л'},  {U'L', U'Д'},
    {U':', U'Ж'}, {U'"', U'Э'}, {U'Z', U'Я'}, {U'X', U'Ч'}, {U'C', U'С'},  {U'V', U'М'},
    {U'B', U'И'}, {U'N', U'Т'}, {U'M', U'Ь'}, {U'<', U'Б'}, {U'>', U'Ю'},  {U'~', U'Ё'},
}};

// Letters only: punctuation keys such as "[" or ";" are retyped but do not count when the
// direction is chosen.
bool isLatinLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool isCyrillicLetter(char32_t c)
{
    // ё and Ё lie outside the contiguous range А to я in Unicode, so they need their own tests.
    return (c >= U'А' && c <= U'я') || c == U'ё' || c == U'Ё';
}

// A character that is not in the table's Latin column, such as a digit or a letter already
// Cyrillic, comes back unchanged.
char32_t toRussian(char32_t c)
{
    for (const auto& [latin, russian] : kKeys) {
        if (latin == c) {
            return russian;
        }
    }
    return c;
}

char32_t toLatin(char32_t c)
{
    if (!isCyrillicLetter(c)) {
        return c;
    }
    for (const auto& [latin, russian] : kKeys) {
        if (russian == c) {
            return latin;
        }
    }
    return c;
}

// The loop has no increment because decodeAt moves i past the character it reads.
std::vector<char32_t> decode(std::string_view text)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        out.push_back(Utf8::decodeAt(text, i));
    }
    return out;
}

// The search text with ё taken for е matches the title; the spelling of the title it gives
// finds that title itself.
std::optional<std::string> respelledFor(const TitleMatcher& folded, std::string_view searchText,
                                        std::string_view title)
{
    if (!folded.matches(title)) {
        return std::nullopt;
    }
    std::string respelled = folded.respelledAfter(title);
    // A spelling equal to the search text would only repeat the same search. The second test makes
    // sure the new spelling finds this title without the folding, so a correction never comes with
    // an empty result.
    if (respelled == searchText || !TitleMatcher(respelled).matches(title)) {
        return std::nullopt;
    }
    return respelled;
}

TitleMatches matchAll(std::string_view searchText, const std::vector<SearchedTitle>& titles)
{
    const TitleMatcher matcher(searchText);
    TitleMatches found;
    for (const SearchedTitle& t : titles) {
        // Pane 0 goes to the installed list and every other pane to the reserve; both keep the
        // order of the titles.
        if (matcher.matches(t.title)) {
            (t.pane == 0 ? found.installed : found.reserve).push_back(t.entry);
        }
    }
    return found;
}

// The first spelling of the search text's е and ё, in the order the titles were searched,
// that finds a title the search text finds only with ё taken for е.
std::optional<Correction> respelled(std::string_view searchText,
                                    const std::vector<SearchedTitle>& titles)
{
    const TitleMatcher folded(searchText, TitleMatcher::Yo::AsYe);
    // The first title that yields a spelling decides it. Other titles may suggest different
    // spellings, but these are not tried.
    for (const SearchedTitle& t : titles) {
        if (std::optional<std::string> text = respelledFor(folded, searchText, t.title)) {
            Correction correction{std::move(*text), {}};
            // Searches with the correction's own copy, since text has been moved from. All titles
            // are searched again because the spelling taken from one may match others too.
            correction.found = matchAll(correction.searchText, titles);
            return correction;
        }
    }
    return std::nullopt;
}

}  // namespace

// For example, "<b,kbz" has four Latin letters and no Cyrillic ones, so it is read towards Russian
// and gives "Библия": "<" becomes Б and "," becomes б.
std::optional<std::string> RetypedInOtherLayout(std::string_view searchText)
{
    const std::vector<char32_t> typed = decode(searchText);
    std::size_t latin = 0;
    std::size_t cyrillic = 0;
    for (const char32_t c : typed) {
        latin += isLatinLetter(c) ? 1 : 0;
        cyrillic += isCyrillicLetter(c) ? 1 : 0;
    }
    // Covers a tie such as two letters of each, and a text without letters such as "123", where
    // both counts are 0.
    if (latin == cyrillic) {
        return std::nullopt;
    }
    const bool toCyrillic = latin > cyrillic;
    const bool mask = TitleMask::isMask(searchText);
    std::string out;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char32_t c = typed[i];
        if (!toCyrillic) {
            if (c == U'х' || c == U'Х') {
                return std::nullopt;
            }
            out += Utf8::encodeCodePoint(toLatin(c));
            continue;
        }
        if (mask && c == U'[') {
            // A list: its brackets stay and its letters are retyped; its "!" and "-" stay.
            std::size_t close = i + 1;
            while (close < typed.size() && typed[close] != U']') {
                ++close;
            }
            // In a mask, "[fd]*" becomes "[ав]*". Without a closing bracket the "[" falls through
            // to the key table as х, so "[jh*" becomes "хор*".
            if (close < typed.size()) {
                out += '[';
                for (std::size_t k = i + 1; k < close; ++k) {
                    // Only Latin letters change inside a list: a "," or ";" stays here, though
                    // outside it would become б or ж.
                    out += Utf8::encodeCodePoint(isLatinLetter(typed[k]) ? toRussian(typed[k])
                                                                         : typed[k]);
                }
                out += ']';
                // The loop's own increment then steps past the "]", which has already been
                // written.
                i = close;
                continue;
            }
        }
        out += Utf8::encodeCodePoint(toRussian(c));
    }
    return out;
}

std::optional<Correction> CorrectSearchText(std::string_view searchText,
                                            const std::vector<SearchedTitle>& titles)
{
    if (std::optional<Correction> correction = respelled(searchText, titles)) {
        return correction;
    }
    const std::optional<std::string> retyped = RetypedInOtherLayout(searchText);
    if (!retyped) {
        return std::nullopt;
    }
    // The retyped text is tried as it stands first, because respelled passes over any spelling
    // equal to the text it is given and would miss these matches.
    TitleMatches found = matchAll(*retyped, titles);
    if (!found.empty()) {
        return Correction{*retyped, std::move(found)};
    }
    return respelled(*retyped, titles);
}

}  // namespace vmu
