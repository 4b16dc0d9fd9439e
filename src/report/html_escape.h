#pragma once

#include <string>
#include <string_view>

namespace vmu {

/// Appends text to the contents page as character data: the markup characters & < > " '
/// become entities, and a character that the page's code page (1251) cannot hold becomes a
/// numeric reference, so that it neither breaks the markup nor turns into "?" on disk.
void AppendHtmlText(std::string& page, std::string_view text);
/// The same as a new text.
std::string HtmlText(std::string_view text);

/// Appends text to a link target of the contents page: unreserved characters stay, every
/// other byte of its UTF-8 form is percent-encoded (what browsers resolve against the names
/// on disk for file URLs). With keepSeparators, "/" and "\" stay as the path separators they
/// are in a descriptor's file names; otherwise they are encoded as part of one name.
void AppendUrlPath(std::string& page, std::string_view text, bool keepSeparators);
/// The same as a new text.
std::string UrlPath(std::string_view text, bool keepSeparators);

}  // namespace vmu
