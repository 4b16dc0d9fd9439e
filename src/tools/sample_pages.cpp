/*
 * Composes the HTML pages from random prose. Text is gathered in UTF-8 and converted once, at the
 * end of bookPage, so the helpers must be given a page that is not yet encoded. The caller's
 * random stream runs on from page to page, so the length of one page affects the text of the next.
 */
#include "tools/sample_pages.h"

#include "tools/sample_file_text.h"
#include "tools/sample_names.h"
#include "tools/sample_word_stock.h"

namespace vmu::sample {

// Draws one word at a time, with repeats possible; a count of 0 gives just the full stop.
std::string prose(Random& random, bool russian, int words)
{
    const Names stock = russian ? Names(kRussianProse) : Names(kEnglishProse);
    std::string sentence;
    for (int i = 0; i < words; ++i) {
        if (i > 0) {
            sentence.push_back(' ');
        }
        const std::string_view word = random.pick(stock);
        if (i == 0) {
            sentence += capitalized(word);
        } else {
            sentence.append(word);
        }
    }
    sentence.push_back('.');
    return sentence;
}

void addPageHead(std::string& page, std::string_view title)
{
    addLine(page, "<html>");
    addLine(page, "<head>");
    addLine(page, "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    addLine(page, "<title>", title, "</title>");
    addLine(page, "</head>");
    addLine(page, "<body>");
}

void addPageTail(std::string& page)
{
    addLine(page, "</body>");
    addLine(page, "</html>");
}

std::string bookPage(Random& random, const Book& book, bool russian)
{
    std::string page;
    addPageHead(page, book.fullName);
    addLine(page, "<h2>", book.fullName, "</h2>");
    if (book.bibleText) {
        addLine(page, "<h4>1</h4>");
        for (int verse = 1; verse <= 3; ++verse) {
            // The length, 6 to 12 words, is drawn before the words themselves, as it is an
            // argument of prose.
            addLine(page, "<p>", std::to_string(verse), " ",
                    prose(random, russian, random.between(6, 12)));
        }
    } else {
        for (int paragraph = 0; paragraph < 2; ++paragraph) {
            addLine(page, "<p>", prose(random, russian, random.between(8, 16)), "</p>");
        }
    }
    addPageTail(page);
    // The bytes must match the charset named in the page head, so nothing in UTF-8 may be added
    // after this.
    return encoded(page);
}

}  // namespace vmu::sample
