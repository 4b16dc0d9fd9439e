#include "categories/category_users.h"

#include <optional>
#include <string_view>
#include <vector>

#include "library/code_page_1251.h"
#include "library/key_lines.h"
#include "library/text.h"
#include "listing/contour_listing.h"
#include "listing/library_paths.h"
#include "listing/module_descriptor.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

/// Whether the first Categories line of a descriptor (its stored bytes) holds the needle.
bool CategoriesLineHolds(std::string_view descriptor, std::string_view needle)
{
    for (const std::string_view line : text::splitLineViews(descriptor)) {
        if (SplitKeyValue(line, true).Key != "CATEGORIES") {
            continue;
        }
        // The names are looked for in everything after the key's "=", which SplitKeyValue
        // would cut at a second one.
        return text::contains(line.substr(line.find('=') + 1), needle);
    }
    return false;
}

}  // namespace

std::size_t CountBooksNamingCategory(frmMain& w, const std::string& name)
{
    // Descriptors are read as the listing reads them, in their stored bytes, so the name is
    // looked for in the code page; one that the code page cannot hold is named by none.
    const std::string encoded = CodePage1251::encode(name);
    if (CodePage1251::decode(encoded) != name) {
        return 0;
    }
    const std::string needle = "|" + encoded + "|";
    const std::string folder = ContourFolder(w, contours::OtherBooks, true);
    std::size_t books = 0;
    for (const std::string& module : w.services.fs.listSubfolders(folder)) {
        const std::optional<ModuleDescriptor> descriptor =
            ReadModuleDescriptor(w.files, JoinPath(folder, module));
        if (descriptor && MatchesContour(w, contours::OtherBooks, descriptor->bytes) &&
            CategoriesLineHolds(descriptor->bytes, needle)) {
            ++books;
        }
    }
    return books;
}

}  // namespace vmu
