#include "library/contour_listing.h"

#include <string>
#include <vector>

#include "library/captions.h"
#include "library/code_page_1251.h"
#include "library/contours.h"
#include "library/descriptor_reader.h"
#include "library/library_paths.h"
#include "library/path_join.h"
#include "library/text.h"
#include "platform/i_file_system.h"
#include "window/frm_main.h"

namespace vmu {
namespace {

// Whether the blank-free upper case form of the text (every space removed, Latin letters
// upper-cased) contains the pattern, looked for in place: building that form of a whole
// descriptor for every module cost more than reading it. The pattern is upper case, holds no
// space and begins with CR, which neither form changes, so every match in the blank-free form
// starts at a CR of the text, and its other characters are the next non-space characters.
// Only Latin letters change in upper case, and every byte of another letter, in UTF-8 or in
// the code page alike, lies above ASCII and so never matches a byte of the pattern.
bool containsBlankFreeUpper(std::string_view text, std::string_view pattern)
{
    const char first = pattern.front();
    for (std::size_t at = text.find(first); at != std::string_view::npos;
         at = text.find(first, at + 1)) {
        std::size_t i = at + 1;
        std::size_t k = 1;
        while (k < pattern.size()) {
            while (i < text.size() && text[i] == ' ') {
                ++i;
            }
            if (i == text.size()) {
                return false;
            }
            const char c = text[i];
            const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            if (upper != pattern[k]) {
                break;
            }
            ++i;
            ++k;
        }
        if (k == pattern.size()) {
            return true;
        }
    }
    return false;
}

/// What the descriptors of a contour are tested for, worked out once per listing.
struct ContourTest {
    enum class Kind { Bibles, OtherBooks, Everything, Nothing, OutsideCategories, Category };
    Kind kind = Kind::Nothing;
    /// "|", the category's name, "|": UTF-8, or code page 1251 for descriptors left in bytes.
    std::string categoryPattern;
};

ContourTest contourTest(const frmMain& w, int contour, bool codePageBytes)
{
    using Kind = ContourTest::Kind;
    const ComboBox& combo = w.Combo1;
    ContourTest test;
    if (contour == contours::Bibles) {
        test.kind = Kind::Bibles;
    } else if (contour == contours::OtherBooks) {
        test.kind = Kind::OtherBooks;
    } else if (contour == contours::Commentaries(combo)) {
        test.kind = Kind::Everything;
    } else if (contour == contours::OutsideCategories(combo)) {
        test.kind = combo.count() <= 5 ? Kind::Nothing : Kind::OutsideCategories;
    } else {
        test.kind = Kind::Category;
        // The names come from the category list, read from the code page, so each converts
        // back to the bytes it was read from.
        std::string pattern = "|";
        pattern += contours::CategoryName(combo, contour);
        pattern += '|';
        test.categoryPattern = codePageBytes ? CodePage1251::encode(pattern) : pattern;
    }
    return test;
}

bool matches(const ContourTest& test, std::string_view descriptor)
{
    using Kind = ContourTest::Kind;
    switch (test.kind) {
    case Kind::Bibles: return containsBlankFreeUpper(descriptor, "\r\nBIBLE=Y\r\n");
    case Kind::OtherBooks: return containsBlankFreeUpper(descriptor, "\r\nBIBLE=N\r\n");
    case Kind::Everything: return true;
    case Kind::Nothing: return false;
    case Kind::OutsideCategories:
        return containsBlankFreeUpper(descriptor, "\r\nBIBLE=N\r\n") &&
               !containsBlankFreeUpper(descriptor, "\r\nCATHEGORIES=") &&
               !containsBlankFreeUpper(descriptor, "\r\nCATEGORIES=");
    case Kind::Category: return text::contains(descriptor, test.categoryPattern);
    }
    return false;
}

}  // namespace

void ListDictionaries(frmMain& w)
{
    w.List1[0].clear();
    w.List1[1].clear();
    w.SearchResultsListed = false;
    for (std::uint8_t pane = 0; pane < 2; ++pane) {
        w.List1[pane].assign(w.services.fs.listFiles(DictionaryFolder(w, pane), ".idx"));
    }
    ShowCounts(w);
}

void ListModules(frmMain& w, int contour)
{
    w.List1[0].clear();
    w.List1[1].clear();
    w.SearchResultsListed = false;
    // The descriptors stay in the code page's bytes: the tests look for Latin keys, which
    // read the same there, and for a category name, converted once for the whole listing.
    const ContourTest test = contourTest(w, contour, true);
    const std::string folder = ContourFolder(w, contour, true);
    std::vector<std::string> installed;
    std::vector<std::string> reserve;
    for (std::string& name : w.services.fs.listSubfolders(folder)) {
        const std::string module = JoinPath(folder, name);
        const std::string active = ReadDescriptorBytes(w.files, module, 0);
        if (!active.empty()) {
            if (matches(test, active)) {
                installed.push_back(std::move(name));
            }
            continue;
        }
        const std::string inactive = ReadDescriptorBytes(w.files, module, 1);
        if (!inactive.empty() && matches(test, inactive)) {
            reserve.push_back(std::move(name));
        }
    }
    w.List1[0].assign(std::move(installed));
    w.List1[1].assign(std::move(reserve));
    ShowCounts(w);
}

bool MatchesContour(const frmMain& w, int contour, std::string_view descriptor)
{
    return matches(contourTest(w, contour, false), descriptor);
}

void ShowCounts(frmMain& w)
{
    w.Label1[0].caption = captions::Installed + std::to_string(w.List1[0].count());
    w.Label1[1].caption = captions::Reserve + std::to_string(w.List1[1].count());
}

}  // namespace vmu
