#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/code_page_1251.h"
#include "search/title_matcher.h"

namespace vmu::test {
namespace {

// Every character of the code page in some title, each search text's kind (fragments of
// either case, masks, with ё taken for е or not) against each title.
TEST(TitleMatcher, MatchesStoredBytesAsTheDecodedTitle)
{
    std::vector<std::string> titles = {"Толкования на Евангелие", "ЁЛКА и ёлка", "Bible KJV",
                                       "ґрунт Ґ ў Ў ђ Ђ є Є",     "«Библия» №5", ""};
    std::string everyByte;
    for (int b = 1; b < 256; ++b) {
        everyByte.push_back(static_cast<char>(b));
    }
    titles.push_back(CodePage1251::decode(everyByte));
    const std::vector<std::string> searchTexts = {
        "толкования", "ЕВАНГ", "ёлка", "елка",         "Ґ",        "ў", "bible", "*[Бб]иблия*",
        "*KJV",       "«",     "№",    "\xE2\x80\x98", "\xC2\x98", "ǅ"};
    for (const TitleMatcher::Yo yo : {TitleMatcher::Yo::Distinct, TitleMatcher::Yo::AsYe}) {
        for (const std::string& searchText : searchTexts) {
            const TitleMatcher matcher(searchText, yo);
            for (const std::string& title : titles) {
                EXPECT_EQ(matcher.matchesStored(CodePage1251::encode(title)),
                          matcher.matches(title))
                    << searchText << " in " << title;
            }
        }
    }
    // Every single character of the code page, upper and lower, as a fragment.
    for (int b = 1; b < 256; ++b) {
        const std::string one = CodePage1251::decode(std::string(1, static_cast<char>(b)));
        const TitleMatcher matcher(one);
        EXPECT_EQ(matcher.matchesStored(everyByte), matcher.matches(titles.back())) << b;
    }
}

}  // namespace
}  // namespace vmu::test
