#include "library/descriptor_reader.h"

#include "library/code_page_1251.h"
#include "library/path_join.h"
#include "library/text.h"
#include "library/text_files.h"

namespace vmu {

namespace {

std::string descriptorPath(const std::string& folder, int kind)
{
    if (kind == 0) {
        return JoinPath(folder, "velmora.ini");
    }
    if (kind == 1) {
        return JoinPath(folder, "velmora");
    }
    return {};
}

}  // namespace

std::string ReadDescriptor(const TextFiles& files, const std::string& folder, int kind)
{
    const std::string path = descriptorPath(folder, kind);
    if (path.empty()) {
        return {};
    }
    return FixCategoriesKey(files, files.ReadF(path), path);
}

std::string ReadDescriptorBytes(const TextFiles& files, const std::string& folder, int kind)
{
    const std::string path = descriptorPath(folder, kind);
    if (path.empty()) {
        return {};
    }
    std::string bytes = files.ReadBytes(path);
    // The test for the obsolete line is the same on the bytes (it is ASCII); the rare repair
    // goes the usual way, and its text, made of characters of the code page, converts back
    // to exactly the bytes now on disk.
    if (!text::contains(bytes, "\r\nCathegories")) {
        return bytes;
    }
    return CodePage1251::encode(FixCategoriesKey(files, CodePage1251::decode(bytes), path));
}

std::string FixCategoriesKey(const TextFiles& files, const std::string& text, const std::string& path)
{
    if (!text::contains(text, "\r\nCathegories")) {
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
    files.RecordF(path, fixed);
    return fixed;
}

}  // namespace vmu
