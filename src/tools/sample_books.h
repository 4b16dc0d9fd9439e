#pragma once

#include <string>
#include <vector>

#include "tools/sample_plans.h"
#include "tools/sample_random.h"
#include "tools/sample_word_stock.h"

namespace vmu::sample {

/// A book of a module as its descriptor lists it.
struct Book {
    std::string path;
    std::string fullName;
    std::string shortName;
    int bibleIndex = -1;     // place in kBibleBooks, for books that are books of the Bible
    bool skipped = false;    // listed with "0." before its file name, and without a page
    bool bibleText = false;  // a page of verses
};

/// The book of the given ordinal in a module of chapters, sermons or the like; number is the
/// ordinal as its file name begins with it.
Book sectionBook(const SectionStyle& style, int ordinal, const std::string& number);

/// The books of a module: booksPerModule of them, or when that is 0, every book of the Bible
/// for a Bible and 1..30 at random for the rest; a few modules skip one or two.
std::vector<Book> makeBooks(Random& random, ModuleKind kind, bool russian, int booksPerModule);

}  // namespace vmu::sample
