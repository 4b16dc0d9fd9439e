#pragma once

// The text of the files a sample library is made of: built in UTF-8, line by line, and
// encoded only when a file is complete.

#include <string>
#include <string_view>

#include "library/code_page_1251.h"
#include "library/text.h"

namespace vmu::sample {

/// Appends the pieces and a CR LF.
template <typename... Pieces>
void addLine(std::string& text, const Pieces&... pieces)
{
    (text.append(pieces), ...);
    text.append(text::kCrLf);
}

/// The file's bytes: UTF-8 text in code page 1251.
inline std::string encoded(std::string_view utf8)
{
    return CodePage1251::encode(utf8);
}

}  // namespace vmu::sample
