#include "listing/module_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "library/key_lines.h"
#include "library/text.h"
#include "listing/summary_texts.h"

namespace vmu {

std::int32_t ReadNumber(std::string_view value)
{
    // A plain count of up to nine digits (a book count always is) is its own value.
    if (!value.empty() && value.size() <= 9 &&
        std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        std::int32_t n = 0;
        for (const char c : value) {
            n = n * 10 + (c - '0');
        }
        return n;
    }
    // The longest leading part that reads as a decimal number: sign, digits, one point,
    // blanks anywhere inside skipped.
    std::string number;
    bool digits = false;
    bool point = false;
    std::size_t i = 0;
    while (i < value.size() && value[i] == ' ') ++i;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        number.push_back(value[i]);
        ++i;
    }
    for (; i < value.size(); ++i) {
        const char c = value[i];
        if (c == ' ') {
            continue;
        }
        if (c >= '0' && c <= '9') {
            number.push_back(c);
            digits = true;
        } else if (c == '.' && !point) {
            number.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return 0;
    }
    const double parsed = std::strtod(number.c_str(), nullptr);
    const double rounded = std::nearbyint(parsed);  // the default mode rounds half to even
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

namespace {

/// Whether a key, as written, is the upper-case ASCII name in any letter case. A byte outside
/// ASCII never matches: upper case maps no character outside ASCII to an ASCII one that a
/// summary key holds, and the keys with such a byte never matched.
bool keyIs(std::string_view key, std::string_view name)
{
    if (key.size() != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (text::upperAscii(key[i]) != name[i]) {
            return false;
        }
    }
    return true;
}

/// Whether a yes-or-no key's value says yes: its upper case is "Y". A value with a byte
/// outside ASCII never does: no such character has an ASCII upper case. The descriptor may be
/// in the code page's bytes (the contents page) as well as in UTF-8 (the info pane), so the
/// bytes are never read as UTF-8 here: a lenient reading would take the code page bytes
/// C1 B9 ("Б№") for an overlong "y".
bool saysYes(std::string_view value)
{
    return value == "Y" || value == "y";
}

}  // namespace

ModuleSummary DescribeModule(std::string_view descriptor)
{
    // One pass over the lines, each cut in place: only a line whose first non-blank byte can
    // begin a key read here is looked at, its key compared in any letter case as it stands.
    // The values that last win are kept as views and copied once at the end.
    ModuleSummary summary;
    std::string_view title;
    std::string_view language;
    std::string_view bookCount;
    bool hasBookCount = false;
    // BIBLE, BOOKQTY, BIBLENAME, APOCRYPHA, "// LANGUAGE", OLDTESTAMENT, NEWTESTAMENT, and the
    // lines that begin with a blank: none begins as the book lines, of which a descriptor has
    // most, do ("PathName", "FullName", "ShortName").
    text::forEachLineNotLeadingWith<'p', 'f', 's'>(descriptor, [&](std::string_view line) {
        std::size_t first = 0;
        while (first < line.size() && line[first] == ' ') {
            ++first;
        }
        if (first == line.size()) {
            return;
        }
        const char lead = text::upperAscii(line[first]);
        if (lead != 'B' && lead != 'A' && lead != '/' && lead != 'O' && lead != 'N') {
            return;
        }
        const std::optional<KeyValueView> cut = SplitKeyValueView(line);
        if (!cut) {
            return;
        }
        const auto [key, value] = *cut;
        switch (key.size()) {
        case 5:
            if (keyIs(key, "BIBLE") && !summary.IsBible) {
                summary.IsBible = saysYes(value);
            }
            break;
        case 7:
            if (keyIs(key, "BOOKQTY")) {
                bookCount = value;
                hasBookCount = true;
            }
            break;
        case 9:
            if (keyIs(key, "BIBLENAME")) {
                title = value;
            } else if (keyIs(key, "APOCRYPHA") && saysYes(value)) {
                summary.Testaments += texts::Apocrypha;
            }
            break;
        case 11:
            if (keyIs(key, "// LANGUAGE")) {
                language = value;
            }
            break;
        case 12:
            if (keyIs(key, "OLDTESTAMENT") && saysYes(value)) {
                summary.Testaments += texts::OldTestament;
            } else if (keyIs(key, "NEWTESTAMENT") && saysYes(value)) {
                summary.Testaments += texts::NewTestament;
            }
            break;
        default: break;
        }
    });
    summary.Title = title;
    summary.Language = language;
    if (hasBookCount) {
        summary.BookCount = ReadNumber(bookCount);
    }
    return summary;
}

const char* CountNoun(std::int32_t n, std::uint8_t kind)
{
    // v is the number that the last two characters of a blank and n form: n itself below 10,
    // its last two digits from 10 on (a minus sign before one digit reads as a negative v).
    const std::int64_t magnitude = n < 0 ? -static_cast<std::int64_t>(n) : n;
    const std::int64_t last = magnitude % 10;
    const std::int64_t v = n < 0 && n > -10 ? -magnitude : magnitude % 100;
    const bool books = kind != 0;
    if ((v >= 7 && v <= 20) || last == 0 || last >= 5) {
        return books ? texts::BooksMany : texts::WordsMany;
    }
    if (last == 1) {
        return books ? texts::BookOne : texts::WordOne;
    }
    return books ? texts::BooksFew : texts::WordsFew;
}

std::string CountPhrase(std::int32_t n, std::uint8_t kind)
{
    return std::to_string(n) + " " + CountNoun(n, kind);
}

std::int32_t DictionaryArticleCount(std::string_view indexText)
{
    const std::int64_t k = static_cast<std::int64_t>(text::lineCount(indexText));
    return static_cast<std::int32_t>((k - 1) / 2);
}

}  // namespace vmu
