#include "library/descriptor_reader.h"

#include "library/library_change.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "library/code_page_1251.h"
#include "library/text.h"
#include "library/text_files.h"
#include "platform/path_join.h"

namespace vmu {

namespace {

constexpr std::string_view kObsoleteLine = "\r\nCathegories";

// Every descriptor of every listing is searched for the obsolete line, which nearly none
// holds; skipping ahead by the pattern's length is much cheaper than a stop at every line.
bool hasObsoleteLine(std::string_view text)
{
    static const std::boyer_moore_horspool_searcher searcher(kObsoleteLine.begin(),
                                                             kObsoleteLine.end());
    return std::search(text.begin(), text.end(), searcher) != text.end();
}

std::string descriptorPath(const std::string& folder, int kind)
{
    if (kind != 0 && kind != 1) {
        return {};
    }
    return JoinPath(folder, DescriptorFileName(kind == 0));
}

}  // namespace

std::string_view DescriptorFileName(bool installed)
{
    return installed ? "velmora.ini" : "velmora";
}

std::string ReadDescriptor(const TextFiles& files, const std::string& folder, int kind, bool* cut)
{
    const std::string path = descriptorPath(folder, kind);
    if (path.empty()) {
        if (cut != nullptr) {
            *cut = false;
        }
        return {};
    }
    bool wasCut = false;
    std::string text = files.ReadDescriptorText(path, &wasCut);
    if (cut != nullptr) {
        *cut = wasCut;
    }
    // Only a whole file is repaired: a file written from its start would lose the rest.
    return wasCut ? text : FixCategoriesKey(files, text, path);
}

std::string ReadDescriptorBytes(const TextFiles& files, const std::string& folder, int kind)
{
    const std::string path = descriptorPath(folder, kind);
    if (path.empty()) {
        return {};
    }
    bool cut = false;
    std::string bytes = files.ReadDescriptorBytes(path, &cut);
    if (cut) {
        // Listed and searched as far as its last whole line, and never repaired.
        return bytes;
    }
    // The mark of the obsolete line is ASCII, the same bytes in both forms. The repair only
    // puts ASCII into a text whose every character came from the code page, so the repaired
    // text converts back without loss.
    if (!hasObsoleteLine(bytes)) {
        return bytes;
    }
    return CodePage1251::encode(FixCategoriesKey(files, CodePage1251::decode(bytes), path));
}

std::string FixCategoriesKey(const TextFiles& files, const std::string& text,
                             const std::string& path)
{
    if (!hasObsoleteLine(text)) {
        return text;
    }
    std::vector<std::string> lines = text::splitLines(text);
    for (std::string& line : lines) {
        if (text::startsWithNoCase(line, "cathegories")) {
            // "Cathegories" loses its "h": the first four characters become "Cat".
            line = "Cat" + line.substr(4);
            line = text::replaceAll(line, ":", "|");
            break;
        }
    }
    std::string fixed = text::joinLines(lines);
    // A listing does not wait for another program's change: the repair is made another time.
    const LibraryChange change(files.fileSystem(), files.root(), 0);
    if (change.held()) {
        files.RecordF(path, fixed);
    }
    return fixed;
}

}  // namespace vmu
