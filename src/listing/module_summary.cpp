#include "listing/module_summary.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "library/key_lines.h"
#include "library/text.h"
#include "listing/summary_texts.h"

namespace vmu {

std::int32_t ReadNumber(std::string_view value)
{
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

// Whether a line's key can be one of those a summary reads. They are all ASCII, and a key
// holding any other character stays unlike them in upper case, so this test on the raw line
// spares upper-casing every line of a long descriptor (a module of 66 books has some 200).
bool mayHoldSummaryKey(std::string_view line)
{
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    const std::string_view key = text::trimBlanks(line.substr(0, eq));
    // BIBLE, BOOKQTY, BIBLENAME and APOCRYPHA, "// LANGUAGE", OLDTESTAMENT and NEWTESTAMENT.
    if (key.size() != 5 && key.size() != 7 && key.size() != 9 && key.size() != 11 &&
        key.size() != 12) {
        return false;
    }
    for (char c : key) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    const char c = key.front();
    const char first = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return first == 'B' || first == 'A' || first == '/' || first == 'O' || first == 'N';
}

}  // namespace

ModuleSummary DescribeModule(std::string_view descriptor)
{
    ModuleSummary summary;
    for (std::string_view line : text::splitLineViews(descriptor)) {
        if (!mayHoldSummaryKey(line)) {
            continue;
        }
        const KeyValue upper = SplitKeyValue(line, true);
        const std::string& key = upper.Key;
        if (key == "BIBLENAME") {
            summary.Title = SplitKeyValue(line, false).Value;
        } else if (key == "// LANGUAGE") {
            summary.Language = SplitKeyValue(line, false).Value;
        } else if (key == "BOOKQTY") {
            summary.BookCount = ReadNumber(SplitKeyValue(line, false).Value);
        } else if (key == "BIBLE") {
            summary.IsBible = summary.IsBible || upper.Value == "Y";
        } else if (key == "OLDTESTAMENT" && upper.Value == "Y") {
            summary.Testaments += texts::OldTestament;
        } else if (key == "NEWTESTAMENT" && upper.Value == "Y") {
            summary.Testaments += texts::NewTestament;
        } else if (key == "APOCRYPHA" && upper.Value == "Y") {
            summary.Testaments += texts::Apocrypha;
        }
    }
    return summary;
}

std::string CountPhrase(std::int32_t n, std::uint8_t kind)
{
    // v is the number that the last two characters of a blank and n form: n itself below 10,
    // its last two digits from 10 on (a minus sign before one digit reads as a negative v).
    const std::string digits = " " + std::to_string(n);
    const int v = std::atoi(digits.substr(digits.size() - 2).c_str());
    const char last = digits.back();
    const bool books = kind != 0;
    const char* form;
    if ((v >= 7 && v <= 20) || last == '0' || last >= '5') {
        form = books ? texts::BooksMany : texts::WordsMany;
    } else if (last == '1') {
        form = books ? texts::BookOne : texts::WordOne;
    } else {
        form = books ? texts::BooksFew : texts::WordsFew;
    }
    return std::to_string(n) + " " + form;
}

std::int32_t DictionaryArticleCount(std::string_view indexText)
{
    const std::int64_t k = static_cast<std::int64_t>(text::splitLineViews(indexText).size());
    return static_cast<std::int32_t>((k - 1) / 2);
}

}  // namespace vmu
