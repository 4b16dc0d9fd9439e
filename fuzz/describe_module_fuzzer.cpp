// DescribeModule and the number and count readers on any descriptor text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "library/code_page_1251.h"
#include "listing/module_summary.h"
#include "utf8_check.h"

namespace {

// Strips marks from the front until nothing is left, so an empty list passes, and so does a mark
// that comes twice.
bool IsTestamentList(std::string_view testaments)
{
    // One mark for each testament line, in the order of the lines.
    while (!testaments.empty()) {
        bool found = false;
        // The loop goes on after a match, so one pass can strip several marks: "ВЗ, НЗ, " goes in
        // one pass, "НЗ, ВЗ, " takes two.
        for (std::string_view mark : {"ВЗ, ", "НЗ, ", "НК, "}) {
            if (testaments.substr(0, mark.size()) == mark) {
                testaments.remove_prefix(mark.size());
                found = true;
            }
        }
        // A pass that strips nothing has met foreign text. Leaving here also ends the loop, as any
        // other pass shortens the list.
        if (!found) {
            return false;
        }
    }
    return true;
}

void Check(std::string_view descriptor, bool wellFormed)
{
    const vmu::ModuleSummary summary = vmu::DescribeModule(descriptor);
    FUZZ_CHECK(IsTestamentList(summary.Testaments));
    // Raw bytes may carry broken UTF-8 into the title and the language, so these two checks hold
    // for decoded text alone.
    if (wellFormed) {
        FUZZ_CHECK(vmu::fuzz::IsWellFormedUtf8(summary.Title));
        FUZZ_CHECK(vmu::fuzz::IsWellFormedUtf8(summary.Language));
    }
    for (std::uint8_t kind = 0; kind < 2; ++kind) {
        const std::string phrase = vmu::CountPhrase(summary.BookCount, kind);
        FUZZ_CHECK(phrase.rfind(std::to_string(summary.BookCount) + " ", 0) == 0);
    }
    const std::int32_t articles = vmu::DictionaryArticleCount(descriptor);
    FUZZ_CHECK(articles >= 0);
    // The cast relies on the check above: a negative count would turn into a huge unsigned one.
    FUZZ_CHECK(static_cast<std::size_t>(articles) <= descriptor.size());
    vmu::ReadNumber(descriptor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(vmu::CodePage1251::decode(bytes), true);
    Check(bytes, false);
    return 0;
}
