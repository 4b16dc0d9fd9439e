#include "library/text.h"

#include "library/utf8.h"

#include <string.h>

namespace vmu::text {

std::vector<std::string_view> splitLineViews(std::string_view text)
{
    std::vector<std::string_view> lines;
    if (text.empty()) {
        return lines;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(kCrLf, start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + kCrLf.size();
    }
}

std::size_t lineCount(std::string_view text)
{
    if (text.empty()) {
        return 0;
    }
    // Every CR LF ends a piece, and the last piece follows the last one.
    CrLfFinder pairs(text);
    std::size_t count = 1;
    while (pairs.next() != CrLfFinder::kNone) {
        ++count;
    }
    return count;
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    for (std::string_view line : splitLineViews(text)) {
        lines.emplace_back(line);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            out.append(kCrLf);
        }
        out.append(lines[i]);
    }
    return out;
}

std::string removeBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

bool containsBlankFreeUpper(std::string_view text, std::string_view pattern)
{
    if (pattern.empty()) {
        return true;
    }
    // No character outside ASCII has an ASCII upper case, and no byte of a UTF-8 sequence
    // beyond ASCII is an ASCII byte, so the pattern can be matched byte by byte: a Latin
    // letter in either case, spaces between the matched characters skipped.
    const char first = pattern.front();
    const bool firstIsLetter = first >= 'A' && first <= 'Z';
    for (std::size_t start = 0; start < text.size(); ++start) {
        if (!firstIsLetter) {
            start = text.find(first, start);
            if (start == std::string_view::npos) {
                return false;
            }
        } else if (upperAscii(text[start]) != first) {
            continue;
        }
        std::size_t at = start + 1;
        std::size_t matched = 1;
        while (matched < pattern.size()) {
            while (at < text.size() && text[at] == ' ') {
                ++at;
            }
            if (at == text.size() || upperAscii(text[at]) != pattern[matched]) {
                break;
            }
            ++at;
            ++matched;
        }
        if (matched == pattern.size()) {
            return true;
        }
    }
    return false;
}

char32_t upperCodePoint(char32_t cp)
{
    if (cp >= 'a' && cp <= 'z') return cp - 32;
    if (cp < 0x80) return cp;
    if (cp >= 0x0430 && cp <= 0x044F) return cp - 0x20;
    if (cp >= 0x0450 && cp <= 0x045F) return cp - 0x50;
    if (cp == 0x0491) return 0x0490;
    if ((cp >= 0x00E0 && cp <= 0x00FE && cp != 0x00F7)) return cp - 0x20;
    return cp;
}

char32_t lowerCodePoint(char32_t cp)
{
    if (cp >= 'A' && cp <= 'Z') return cp + 32;
    if (cp < 0x80) return cp;
    if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;
    if (cp == 0x0490) return 0x0491;
    if ((cp >= 0x00C0 && cp <= 0x00DE && cp != 0x00D7)) return cp + 0x20;
    return cp;
}

namespace {

// The general form: every sequence decoded, mapped and encoded again, appended to out.
template <typename Map>
void appendMapped(std::string_view text, std::size_t i, Map map, std::string& out)
{
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<char>(map(lead)));
            ++i;
            continue;
        }
        const std::size_t start = i;
        const char32_t cp = Utf8::decodeAt(text, i);
        const char32_t mapped = map(cp);
        if (mapped == cp) {
            out.append(text.substr(start, i - start));
        } else {
            out.append(Utf8::encodeCodePoint(mapped));
        }
    }
}

template <typename Map>
std::string mapCase(std::string_view text, Map map)
{
    // ASCII and the two-byte sequences (all of Cyrillic) are mapped in place in a copy, which
    // keeps their length: decoding and encoding them through the general routines cost most
    // of a title search. Anything else goes the general way from where it stands.
    std::string out(text);
    char* const bytes = out.data();
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes[i] = static_cast<char>(map(lead));
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const auto cp = static_cast<char32_t>(
                ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu));
            const char32_t mapped = map(cp);
            if (mapped >= 0x80 && mapped < 0x800) {
                bytes[i] = static_cast<char>(0xC0 | (mapped >> 6));
                bytes[i + 1] = static_cast<char>(0x80 | (mapped & 0x3F));
                i += 2;
                continue;
            }
        }
        out.resize(i);
        appendMapped(text, i, map, out);
        return out;
    }
    return out;
}

}  // namespace

std::string upper(std::string_view text)
{
    // A lambda rather than the function's address, so that the mapping is inlined.
    return mapCase(text, [](char32_t cp) { return upperCodePoint(cp); });
}

std::string lower(std::string_view text)
{
    return mapCase(text, [](char32_t cp) { return lowerCodePoint(cp); });
}

bool contains(std::string_view text, std::string_view part)
{
#if defined(__GLIBC__)
    // Every descriptor of a listing is searched for a line that starts with CR LF, and a
    // search that stops at every CR costs more than reading the file; the C library's
    // substring search skips ahead instead.
    if (part.size() >= 2) {
        return text.size() >= part.size() &&
               ::memmem(text.data(), text.size(), part.data(), part.size()) != nullptr;
    }
#endif
    return text.find(part) != std::string_view::npos;
}

bool containsNoCase(std::string_view text, std::string_view part)
{
    return contains(upper(text), upper(part));
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    // Upper-casing keeps the byte length of every letter of the code page, so the prefix of
    // the upper-cased text is the upper-cased prefix.
    return startsWith(upper(text.substr(0, prefix.size() + 8)), upper(prefix));
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    if (from.empty()) {
        return std::string(text);
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) {
            out.append(text.substr(start));
            return out;
        }
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
}

}  // namespace vmu::text
