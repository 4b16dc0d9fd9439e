#include "library/descriptor_reader.h"

#include "library/path_join.h"
#include "library/text.h"
#include "library/text_files.h"

namespace vmu {

std::string ReadDescriptor(const TextFiles& files, const std::string& folder, int kind)
{
    std::string path;
    if (kind == 0) {
        path = JoinPath(folder, "velmora.ini");
    } else if (kind == 1) {
        path = JoinPath(folder, "velmora");
    }
    if (path.empty()) {
        return {};
    }
    return FixCategoriesKey(files, files.ReadF(path), path);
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
