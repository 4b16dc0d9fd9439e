// ReportContour on random descriptors and index files. The input is a flag byte, then pieces
// split at zero bytes: the first is the category list, each other one a module, "name",
// byte 1, descriptor (a name of its own is optional). Every module stands installed both
// among the books and among the commentaries, and as a dictionary with the descriptor as its
// index; each contour is listed and reported in the form the flag picks. Every section must
// be well-formed markup.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "html_check.h"
#include "library/code_page_1251.h"
#include "listing/contour_listing.h"
#include "memory_library.h"
#include "platform/path_join.h"
#include "report/contour_section.h"

namespace {

constexpr std::size_t kMostModules = 8;

std::vector<std::string_view> Pieces(std::string_view input)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t cut = input.find('\0');
        pieces.push_back(input.substr(0, cut));
        if (cut == std::string_view::npos) {
            return pieces;
        }
        input.remove_prefix(cut + 1);
    }
}

/// A folder name the tree can hold: no separator, not empty, not a dot name.
std::string FolderName(std::string_view wanted, std::size_t index)
{
    std::string name(wanted.substr(0, 64));
    for (char& c : name) {
        if (c == '/' || c == '\\') {
            c = '_';
        }
    }
    if (name.empty() || name == "." || name == "..") {
        name = "m" + std::to_string(index);
    }
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool AllBooks = (data[0] & 1) != 0;
    const std::vector<std::string_view> pieces =
        Pieces(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    const std::string root = "/lib";
    vmu::fuzz::MemoryWindow window(root);
    window.fs.addFile(vmu::JoinPath(root, "categories.lst"), std::string(pieces[0]));
    for (std::size_t i = 1; i < pieces.size() && i <= kMostModules; ++i) {
        std::string_view piece = pieces[i];
        std::string_view name;
        if (const std::size_t cut = piece.find('\x01'); cut != std::string_view::npos) {
            name = piece.substr(0, cut);
            piece.remove_prefix(cut + 1);
        }
        // Folder names are UTF-8 on disk: the name's bytes are taken as code page text.
        const std::string folder = FolderName(vmu::CodePage1251::decode(name), i);
        const std::string bytes(piece);
        window.fs.addFile(vmu::JoinPath(vmu::JoinPath(root, folder), "velmora.ini"), bytes);
        window.fs.addFile(vmu::JoinPath(vmu::JoinPath(vmu::JoinPath(root, "Commentaries"), folder),
                                        "velmora.ini"),
                          bytes);
        window.fs.addFile(vmu::JoinPath(vmu::JoinPath(root, "Dictionaries"), folder + ".idx"),
                          bytes);
    }
    window.load();
    vmu::frmMain& w = window.w;

    for (int contour = 0; contour < w.Combo1.count() - 1; ++contour) {
        if (contour == 0) {
            vmu::ListDictionaries(w);
        } else {
            vmu::ListModules(w, contour);
        }
        const std::string section = vmu::ReportContour(w, contour, AllBooks);
        FUZZ_CHECK(section.empty() == w.List1[0].entries().empty());
        const std::string problem = vmu::test::MalformedHtml(section);
        if (!problem.empty()) {
            std::fprintf(stderr, "contour %d: %s\n", contour, problem.c_str());
        }
        FUZZ_CHECK(problem.empty());
    }
    return 0;
}
