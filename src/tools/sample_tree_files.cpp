/*
 * Builds file contents in memory and returns them as FolderJob values, each a folder and its pairs
 * of path and bytes; nothing is written to disk here. Texts pass through encoded(), except the tab
 * list, which is converted by hand.
 */
#include "tools/sample_tree_files.h"

#include <cstddef>
#include <string_view>

#include "library/utf8.h"
#include "platform/path_join.h"
#include "tools/sample_file_text.h"
#include "tools/sample_tree_layout.h"
#include "tools/sample_word_stock.h"

namespace vmu::sample {

FolderJob categoryList(const std::string& root)
{
    std::string list;
    for (std::string_view name : kCategories) {
        addLine(list, name);
    }
    // The list lies in the root, which makeTreeFolders makes, so the job names no folder of its
    // own.
    return {{}, {{JoinPath(root, kCategoryList), encoded(list)}}};
}

FolderJob userFolder(const std::string& root, const std::string& userName, const std::string& bible)
{
    const std::string folder = JoinPath(JoinPath(root, kUsersFolder), userName);
    std::string settings;
    addLine(settings, "[Main]");
    addLine(settings, "Version = 1");
    // "Быт." is the Russian short name of Genesis in kBibleBooks; keep the two alike.
    addLine(settings, "LastAddress = go ", bible, " 1 1 1 0 $$$Быт. 1:1");
    addLine(settings, "FontSize = 12");

    // The tab list is the one file the program keeps in UTF-16LE.
    const std::string tabsUtf8 = bible + "\r\n";
    std::string tabs;
    // The loop has no step of its own: decodeAt moves i past each character it reads.
    for (std::size_t i = 0; i < tabsUtf8.size();) {
        const char32_t cp = Utf8::decodeAt(tabsUtf8, i);
        // A character above 0xFFFF would need two UTF-16 units, so it becomes a question mark.
        const char16_t unit = cp <= 0xFFFF ? static_cast<char16_t>(cp) : u'?';
        // Low byte first, and no byte order mark: "К" (U+041A) gives 1A 04.
        tabs.push_back(static_cast<char>(unit & 0xFF));
        tabs.push_back(static_cast<char>(unit >> 8));
    }
    return {folder,
            {{JoinPath(folder, kUserSettings), encoded(settings)},
             {JoinPath(folder, kUserTabs), tabs}}};
}

FolderJob fontsFolder(const std::string& root)
{
    const std::string folder = JoinPath(root, kFontsFolder);
    std::string note;
    addLine(note, "Шрифты для греческого и еврейского текстов.");
    return {folder, {{JoinPath(folder, kFontsNote), encoded(note)}}};
}

}  // namespace vmu::sample
