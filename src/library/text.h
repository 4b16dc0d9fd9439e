#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vmu {

/// The text conventions of the host's files: lines cut at CR LF, blanks are spaces only,
/// upper case by the Russian and Latin letter-case rules.
namespace text {

inline constexpr std::string_view kCrLf = "\r\n";

/// Pieces between CR LF pairs; a text that ends in CR LF gives an empty last piece,
/// and an empty text gives no piece at all.
std::vector<std::string> splitLines(std::string_view text);
/// The same, as views into the text.
std::vector<std::string_view> splitLineViews(std::string_view text);
/// Calls visit with each piece splitLineViews gives, in order, as views into the text, without
/// building their vector: the pass every descriptor of a listing or a contents page goes by.
template <typename Visit>
void forEachLineView(std::string_view text, Visit&& visit)
{
    if (text.empty()) {
        return;
    }
    const char* const end = text.data() + text.size();
    const char* start = text.data();
    for (;;) {
        // The end of the line: the first CR with an LF after it; a lone CR stays inside.
        const char* lineEnd = start;
        for (;;) {
            const auto* cr = static_cast<const char*>(std::memchr(lineEnd, '\r', end - lineEnd));
            if (cr == nullptr) {
                lineEnd = end;
                break;
            }
            if (cr + 1 < end && cr[1] == '\n') {
                lineEnd = cr;
                break;
            }
            lineEnd = cr + 1;
        }
        visit(std::string_view(start, static_cast<std::size_t>(lineEnd - start)));
        if (lineEnd == end) {
            return;
        }
        start = lineEnd + 2;
    }
}
/// The number of pieces splitLineViews gives, counted on the bytes.
std::size_t lineCount(std::string_view text);
/// The lines joined with CR LF between them.
std::string joinLines(const std::vector<std::string>& lines);

/// Removes leading and trailing space characters (tabs stay).
std::string_view trimBlanks(std::string_view text);
/// Removes every space character.
std::string removeBlanks(std::string_view text);
/// Whether the blank-free upper case form of the text (every space removed, then upper case)
/// contains the pattern, which is upper-case ASCII without spaces. The form is not built:
/// this is the test every listing makes of every descriptor.
bool containsBlankFreeUpper(std::string_view text, std::string_view pattern);
/// Upper case of Latin and Cyrillic letters; every other character stays.
std::string upper(std::string_view text);
/// Lower case of Latin and Cyrillic letters.
std::string lower(std::string_view text);
char32_t upperCodePoint(char32_t cp);
char32_t lowerCodePoint(char32_t cp);

bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
/// Whether the text contains the part, letter case ignored.
bool containsNoCase(std::string_view text, std::string_view part);
/// Whether the text begins with the prefix, letter case ignored.
bool startsWithNoCase(std::string_view text, std::string_view prefix);
/// Replaces every occurrence of one text by another.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace text
}  // namespace vmu
