// FixCategoriesKey on any descriptor text, over a file system that keeps nothing: the
// obsolete line is rewritten alone, and the text is stored only when it was rewritten.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "library/code_page_1251.h"
#include "library/descriptor_reader.h"
#include "library/text.h"
#include "library/text_files.h"
#include "platform/i_file_system.h"

namespace {

/// Counts the writes and refuses them: nothing reaches a disk.
class NowhereFileSystem final : public vmu::IFileSystem {
public:
    // Since a write reports failure, this count is how Check learns that a store was attempted.
    int writes = 0;

    bool isFile(const std::string&) override { return false; }
    bool isDirectory(const std::string&) override { return false; }
    std::uint32_t attributes(const std::string&) override { return 0; }
    std::vector<std::string> listFiles(const std::string&, const std::string&) override
    {
        return {};
    }
    std::vector<std::string> listSubfolders(const std::string&) override { return {}; }
    std::optional<std::string> readFile(const std::string&) override { return std::nullopt; }
    bool writeFile(const std::string&, const std::string&) override
    {
        ++writes;
        // The checks on the returned text still expect the rewritten line, so a refused write must
        // not bring the old text back.
        return false;
    }
    bool flushFile(const std::string&) override { return false; }
    bool renameFile(const std::string&, const std::string&) override { return false; }
    bool copyFile(const std::string&, const std::string&) override { return false; }
    bool removeFile(const std::string&) override { return false; }
};

// Runs the fix once on a fresh file system, then compares the result with the input line by line.
void Check(const std::string& text)
{
    NowhereFileSystem fs;
    const vmu::TextFiles files(fs);
    const std::string fixed = vmu::FixCategoriesKey(files, text, "velmora.ini");
    // The mark needs a line break before it and this exact case. A text whose sole "Cathegories"
    // stands on its very first line must therefore come back unchanged, with no write.
    if (text.find("\r\nCathegories") == std::string::npos) {
        FUZZ_CHECK(fixed == text);
        FUZZ_CHECK(fs.writes == 0);
        return;
    }
    FUZZ_CHECK(fs.writes == 1);
    const std::vector<std::string> before = vmu::text::splitLines(text);
    const std::vector<std::string> after = vmu::text::splitLines(fixed);
    // Equal counts let the loop below pair the lines by index without running past the end of the
    // shorter list.
    FUZZ_CHECK(before.size() == after.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) {
            continue;
        }
        ++changed;
        // The first line that begins with "cathegories" in any case, "h" gone, ":" made "|".
        FUZZ_CHECK(vmu::text::startsWithNoCase(before[i], "cathegories"));
        FUZZ_CHECK(after[i].rfind("Cat", 0) == 0);
        FUZZ_CHECK(after[i].find(':') == std::string::npos);
        // Replacing ":" by "|" keeps the length and dropping "h" takes one byte: "Cathegories:"
        // has 12 bytes, "Categories|" has 11.
        FUZZ_CHECK(after[i].size() == before[i].size() - 1);
        // The rewritten line is the first match in any case, which need not be the one that let
        // the text past the search above. In "cathegories:a", then "Cathegories:b", a change to
        // the second line fails here, because the first matches too.
        for (std::size_t j = 0; j < i; ++j) {
            FUZZ_CHECK(!vmu::text::startsWithNoCase(before[j], "cathegories"));
        }
    }
    // Zero would mean a write without a change, two a rewrite that went on past the first match.
    FUZZ_CHECK(changed == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(vmu::CodePage1251::decode(bytes));
    Check(std::string(bytes));
    return 0;
}
