#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vmu {

/// Appends text to the contents page as character data: the markup characters & < > " '
/// become entities, and a character that the page's code page (1251) cannot hold becomes a
/// numeric reference, so that it neither breaks the markup nor turns into "?" on disk.
void AppendHtmlText(std::string& page, std::string_view text);
/// The same as a new text.
std::string HtmlText(std::string_view text);

/// AppendHtmlText for a page built in code page 1251: the UTF-8 text (a name from the disk, a
/// text of the program) goes in as its code page bytes, a character the code page cannot hold
/// as a numeric reference.
void AppendHtmlTextAsCodePage(std::string& page, std::string_view utf8);
/// Appends code page 1251 bytes as stored (a descriptor's or an index's text) to a page built
/// in the code page: the markup characters, all ASCII, become entities and every other byte
/// stays, as every character of the code page can stand in the page.
void AppendHtmlBytes(std::string& page, std::string_view codePageBytes);

/// Appends text to a link target of the contents page: unreserved characters stay, every
/// other byte of its UTF-8 form is percent-encoded (what browsers resolve against the names
/// on disk for file URLs). With keepSeparators, "/" and "\" stay as the path separators they
/// are in a descriptor's file names; otherwise they are encoded as part of one name.
void AppendUrlPath(std::string& page, std::string_view text, bool keepSeparators);
/// AppendUrlPath for code page 1251 bytes: the target is made from their UTF-8 form.
void AppendUrlPathOfBytes(std::string& page, std::string_view codePageBytes, bool keepSeparators);

/// The room the two writers below may need for a text of n bytes: an entity of six bytes for
/// every byte at most, and sixteen bytes that a block of bytes stored at once may cover.
constexpr std::size_t WrittenRoom(std::size_t n)
{
    return 6 * n + 16;
}
/// AppendHtmlBytes written at out, which has WrittenRoom of the bytes' length; returns the end.
/// The bytes lie in a text that may be read up to readableEnd, sixteen bytes at a time.
char* WriteHtmlBytes(char* out, std::string_view codePageBytes, const char* readableEnd);
/// AppendUrlPathOfBytes for bytes that are all ASCII, written at out, which has WrittenRoom of
/// their length; returns the end, or nullptr for bytes that are not all ASCII (whose target
/// is made from their UTF-8 form). The bytes may be read up to readableEnd, as above.
char* WriteUrlPathOfAsciiBytes(char* out, std::string_view codePageBytes, bool keepSeparators,
                               const char* readableEnd);
/// The same as a new text.
std::string UrlPath(std::string_view text, bool keepSeparators);

}  // namespace vmu
