/*
 * Builds the title bar's text by cutting the last folder name out of the library's path and
 * putting it after the program's title.
 */
#include "window/window_caption.h"

#include "window/captions.h"

namespace vmu {
namespace {

bool IsSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

}  // namespace

std::string LibraryFolderName(std::string_view root)
{
    std::string_view path = root;
    // Stops at one character, so "/" survives, while "/books//" becomes "/books".
    while (path.size() > 1 && IsSeparator(path.back())) {
        path.remove_suffix(1);
    }
    // For "/srv/books" the search stops at start = 5, which leaves "books".
    std::size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1])) {
        --start;
    }
    const std::string_view leaf = path.substr(start);
    // "/" leaves nothing; "C:\" leaves the drive "C:".
    if (leaf.empty() || leaf.back() == ':') {
        return std::string(root);
    }
    return std::string(leaf);
}

std::string WindowCaption(std::string_view root)
{
    if (root.empty()) {
        return captions::ProgramTitle;
    }
    return std::string(captions::ProgramTitle) + captions::TitleSeparator + LibraryFolderName(root);
}

}  // namespace vmu
