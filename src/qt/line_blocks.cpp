#include "qt/line_blocks.h"

#include <cstring>
#include <string>

namespace vmu {
namespace {

/// QChar::LineSeparator (U+2028) in UTF-8.
constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";

std::size_t lineFeeds(std::string_view text)
{
    std::size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', end - at));
        if (lf == nullptr) {
            break;
        }
        ++count;
        at = lf + 1;
    }
    return count;
}

}  // namespace

QString DisplayText(std::string_view text)
{
    // Every line feed ends a line: that of a CR LF, which loses its CR, and one on its own.
    const std::size_t feeds = lineFeeds(text);
    const bool grouped = feeds >= static_cast<std::size_t>(kGroupedFrom);
    std::string lines;
    // A CR LF of two bytes becomes at most the three of a line separator.
    lines.reserve(text.size() + feeds);
    const char* const p = text.data();
    std::size_t start = 0;
    std::size_t line = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', start)) {
        const std::size_t end = at > 0 && p[at - 1] == '\r' ? at - 1 : at;
        lines.append(p + start, end - start);
        if (grouped && ++line % kLinesPerBlock != 0) {
            lines.append(kLineSeparator);
        } else {
            lines.push_back('\n');
        }
        start = at + 1;
    }
    lines.append(p + start, text.size() - start);
    return QString::fromStdString(lines);
}

}  // namespace vmu
