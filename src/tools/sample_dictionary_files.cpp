/*
 * Builds the two files of one dictionary, an index of headwords with rising offsets and a short
 * HTML page, from a plan. One generator seeded from the plan supplies each draw, so the order of
 * the steps fixes the result: headwords first, then offsets, then prose.
 */
#include "tools/sample_dictionary_files.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sample_file_text.h"
#include "tools/sample_pages.h"
#include "tools/sample_random.h"
#include "tools/sample_word_stock.h"

namespace vmu::sample {

FolderJob dictionaryFiles(const DictionaryPlan& plan)
{
    Random random(plan.seed);
    const Names stock = plan.russian ? Names(kRussianHeadwords) : Names(kEnglishHeadwords);
    const int wanted = random.between(5, std::min<int>(60, static_cast<int>(stock.size())));
    std::vector<std::string_view> headwords;
    // Selection sampling keeps the headwords in the stock's alphabetical order.
    int needed = wanted;
    // Takes each entry with chance needed/left. Once needed equals left the test cannot fail, so
    // exactly wanted entries come out.
    for (std::size_t i = 0; i < stock.size() && needed > 0; ++i) {
        const int left = static_cast<int>(stock.size() - i);
        if (random.below(left) < needed) {
            headwords.push_back(stock[i]);
            --needed;
        }
    }

    std::string index;
    addLine(index, plan.title);
    long long offset = random.below(200);
    for (std::string_view headword : headwords) {
        addLine(index, headword);
        addLine(index, std::to_string(offset));
        offset += random.between(40, 4000);
    }

    std::string page;
    addPageHead(page, plan.title);
    addLine(page, "<h1>", plan.title, "</h1>");
    for (std::size_t i = 0; i < headwords.size() && i < 3; ++i) {
        addLine(page, "<p><b>", headwords[i], "</b> ",
                prose(random, plan.russian, random.between(6, 12)), "</p>");
    }
    addPageTail(page);

    // The empty folder name means that the folders in both paths must exist before the job is
    // written.
    return {{}, {{plan.indexPath, encoded(index)}, {plan.pagePath, encoded(page)}}};
}

}  // namespace vmu::sample
