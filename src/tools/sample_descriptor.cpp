#include "tools/sample_descriptor.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "tools/sample_file_text.h"
#include "tools/sample_names.h"
#include "tools/sample_word_stock.h"

namespace vmu::sample {
namespace {

// Beyond this many books the large descriptor grows by comment lines instead, so that a
// descriptor of many megabytes does not also mean tens of thousands of book files.
constexpr int kLargeDescriptorBookCap = 2000;
constexpr std::size_t kPaddingLineBytes = 100;
constexpr std::size_t kShortestPaddingLine = 4;  // "//" and CR LF

std::string bookEntry(const Book& book)
{
    std::string entry;
    addLine(entry, "PathName = ", book.path);
    addLine(entry, "FullName = ", book.fullName);
    addLine(entry, "ShortName = ", book.shortName);
    return encoded(entry);
}

std::string bookCountLine(std::size_t count)
{
    std::string line;
    addLine(line, "BookQty = ", std::to_string(count));
    return line;
}

const char* yesNo(bool value)
{
    return value ? "Y" : "N";
}

/// Books for the large descriptor, and comment lines after them, so that the descriptor
/// comes to exactly the target size whenever that is above its smallest possible size.
std::vector<Book> largeBooks(std::size_t headerBytes, std::size_t target, bool russian,
                             std::string& entries, std::string& padding)
{
    const SectionStyle& style = russian ? kRussianSections[3] : kEnglishSections[2];
    std::vector<Book> books;
    std::vector<std::size_t> entrySizes;
    auto sizeWith = [&](std::size_t count, std::size_t entryBytes) {
        return headerBytes + bookCountLine(count).size() + entryBytes;
    };
    for (int n = 1; n <= kLargeDescriptorBookCap; ++n) {
        Book book = sectionBook(style, n, zeroPadded(n, 4));
        std::string entry = bookEntry(book);
        if (n > 1 && sizeWith(books.size() + 1, entries.size() + entry.size()) > target) {
            break;
        }
        entries += entry;
        entrySizes.push_back(entry.size());
        books.push_back(std::move(book));
    }
    std::size_t size = sizeWith(books.size(), entries.size());
    // A gap too small for a comment line is closed by giving up the last book instead.
    if (size < target && target - size < kShortestPaddingLine && books.size() > 1) {
        entries.resize(entries.size() - entrySizes.back());
        books.pop_back();
        size = sizeWith(books.size(), entries.size());
    }
    while (size < target && target - size >= kShortestPaddingLine) {
        std::size_t line = std::min(target - size, kPaddingLineBytes);
        if (target - size - line != 0 && target - size - line < kShortestPaddingLine) {
            line = target - size - kShortestPaddingLine;
        }
        std::string comment = "//";
        comment.append(line - kShortestPaddingLine, '=');
        addLine(padding, comment);
        size += line;
    }
    return books;
}

/// The lines of a descriptor before its book list, in UTF-8.
std::string descriptorHeader(const ModulePlan& plan, const std::vector<Book>& books)
{
    bool oldTestament = false;
    bool newTestament = false;
    for (const Book& book : books) {
        if (book.bibleIndex >= 0) {
            (book.bibleIndex < kOldTestamentBooks ? oldTestament : newTestament) = true;
        }
    }

    std::string header;
    addLine(header, "BibleName = ", plan.title);
    addLine(header, "BibleShortName = ", plan.shortName);
    addLine(header, "Bible = ", yesNo(plan.kind == ModuleKind::Bible));
    addLine(header, "OldTestament = ", yesNo(oldTestament));
    addLine(header, "NewTestament = ", yesNo(newTestament));
    addLine(header, "Apocrypha = ", yesNo(plan.apocrypha));
    if (!plan.categories.empty()) {
        addLine(header, plan.categories);
    }
    if (!plan.language.empty()) {
        addLine(header, plan.language);
    }
    return header;
}

}  // namespace

std::string descriptorOf(const ModulePlan& plan, const std::vector<Book>& books)
{
    std::string descriptor = encoded(descriptorHeader(plan, books));
    descriptor += bookCountLine(books.size());
    for (const Book& book : books) {
        descriptor += bookEntry(book);
    }
    return descriptor;
}

LargeDescriptor largeDescriptorOf(const ModulePlan& plan)
{
    LargeDescriptor large;
    large.bytes = encoded(descriptorHeader(plan, {}));
    std::string entries;
    std::string padding;
    large.books =
        largeBooks(large.bytes.size(), plan.descriptorBytes, plan.russian, entries, padding);
    large.bytes += bookCountLine(large.books.size());
    large.bytes += entries;
    large.bytes += padding;
    return large;
}

}  // namespace vmu::sample
