/*
 * Makes up the book list of one sample module from random draws and fixed tables of names. Entries
 * come from the Bible table while its index lasts; modules of kind Other use numbered sections
 * instead, and books past the table's end become numbered appendices. A last pass may mark a few
 * books as skipped.
 */
#include "tools/sample_books.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "tools/sample_names.h"

namespace vmu::sample {

Book sectionBook(const SectionStyle& style, int ordinal, const std::string& number)
{
    Book book;
    book.path = number + "_" + std::string(style.stem) + ".htm";
    book.fullName = std::string(style.name) + " " + std::to_string(ordinal);
    book.shortName = std::string(style.shortName) + std::to_string(ordinal);
    return book;
}

std::vector<Book> makeBooks(Random& random, ModuleKind kind, bool russian, int booksPerModule)
{
    std::vector<Book> books;
    // A booksPerModule of zero or less leaves the count to the kind of module.
    const int count = booksPerModule > 0
                          ? booksPerModule
                          : (kind == ModuleKind::Bible ? kBibleBookCount : random.between(1, 30));
    const int width = std::max(2, digitsOf(count));
    int firstBibleBook = 0;
    if (kind == ModuleKind::Commentary && count < kBibleBookCount) {
        // A short commentary covers a run of consecutive Bible books from a random start; a Bible
        // always starts at the first.
        firstBibleBook = random.below(kBibleBookCount - count + 1);
    }
    // Drawn for every kind, though only Other uses it.
    const SectionStyle& section =
        russian ? random.pick(std::span<const SectionStyle>(kRussianSections))
                : random.pick(std::span<const SectionStyle>(kEnglishSections));
    for (int i = 0; i < count; ++i) {
        const std::string number = zeroPadded(i + 1, width);
        const int bibleIndex = firstBibleBook + i;
        Book book;
        if (kind != ModuleKind::Other && bibleIndex < kBibleBookCount) {
            const BibleBook& source = kBibleBooks[bibleIndex];
            book.path = number + "_" + std::string(source.stem) + ".htm";
            book.fullName = russian ? source.russian : source.english;
            book.shortName = source.shortNames;
            book.bibleIndex = bibleIndex;
            book.bibleText = kind == ModuleKind::Bible;
        } else if (kind == ModuleKind::Other) {
            book = sectionBook(section, i + 1, number);
        } else {
            book = sectionBook(russian ? kRussianAppendix : kEnglishAppendix,
                               bibleIndex - kBibleBookCount + 1, number);
        }
        books.push_back(std::move(book));
    }
    if (count >= 3 && random.chance(1, 12)) {
        const int skipped = random.between(1, 2);
        for (int k = 0; k < skipped; ++k) {
            // Index 0 is never drawn, so the first book always stays. The same book may be drawn
            // twice; the check keeps it from getting a second "0." prefix, and then only one is
            // skipped.
            Book& book = books[static_cast<std::size_t>(random.between(1, count - 1))];
            if (!book.skipped) {
                book.skipped = true;
                book.path = "0." + book.path;
            }
        }
    }
    return books;
}

}  // namespace vmu::sample
