#pragma once

// The HTML pages of a sample library, in code page 1251 as their heads declare.

#include <string>
#include <string_view>

#include "tools/sample_books.h"
#include "tools/sample_random.h"

namespace vmu::sample {

/// A sentence of the given number of words from the stock of the language, in UTF-8.
std::string prose(Random& random, bool russian, int words);

/// The start of a page up to its body, with the title, in UTF-8.
void addPageHead(std::string& page, std::string_view title);

/// The end of a page after its body.
void addPageTail(std::string& page);

/// A book's page, encoded: three verses for the text of a Bible, two paragraphs for any other.
std::string bookPage(Random& random, const Book& book, bool russian);

}  // namespace vmu::sample
