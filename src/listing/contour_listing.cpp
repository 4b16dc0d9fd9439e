#include "listing/contour_listing.h"

#include <optional>
#include <string>
#include <vector>

#include "library/barred_names.h"
#include "library/code_page_1251.h"
#include "library/descriptor_facts.h"
#include "library/text.h"
#include "listing/library_paths.h"
#include "listing/module_descriptor.h"
#include "platform/i_file_system.h"
#include "platform/path_join.h"
#include "window/captions.h"
#include "window/contours.h"
#include "window/frm_main.h"

namespace vmu {

void ListDictionaries(frmMain& w)
{
    w.List1[0].clear();
    w.List1[1].clear();
    w.SearchResultsListed = false;
    ContourEntries entries = ListDictionaryEntries(w);
    w.List1[0].assign(std::move(entries.installed));
    w.List1[1].assign(std::move(entries.reserve));
    ShowCounts(w);
}

ContourEntries ListDictionaryEntries(frmMain& w)
{
    ++w.Listings;
    ContourEntries entries;
    entries.installed = w.services.fs.listFiles(DictionaryFolder(w, 0), ".idx");
    entries.reserve = w.services.fs.listFiles(DictionaryFolder(w, 1), ".idx");
    return entries;
}

namespace {

void NoteListedFolders(frmMain& w, const std::string& folder, std::size_t count)
{
    w.ListedModulesFolder = folder;
    w.ListedModuleFolders = count;
    w.ListedModulesAt = w.Listings;
}

// What a contour asks of a descriptor, worked out once per listing. Every pattern but a
// category's name is ASCII, which code page 1251 and UTF-8 both store as the same bytes, and
// no byte of any other character in either form is an ASCII byte; so the same tests hold on
// the bytes of a file as on its text, and only the name is looked for in the form at hand.
class ContourTest {
public:
    ContourTest(const ComboBox& combo, int contour, bool codePageBytes)
    {
        if (contour == contours::Bibles) {
            m_kind = Kind::Bibles;
        } else if (contour == contours::OtherBooks) {
            m_kind = Kind::OtherBooks;
        } else if (contour == contours::Commentaries(combo)) {
            m_kind = Kind::Commentaries;
        } else if (contour == contours::OutsideCategories(combo)) {
            m_kind = combo.count() > 5 ? Kind::OutsideCategories : Kind::Nothing;
        } else {
            m_kind = Kind::Category;
            const std::string name = contours::CategoryName(combo, contour);
            std::string needle = name;
            if (codePageBytes) {
                needle = CodePage1251::encode(name);
                // A name with a character outside the code page occurs in no descriptor.
                if (CodePage1251::decode(needle) != name) {
                    m_kind = Kind::Nothing;
                }
            }
            m_needle = "|" + needle + "|";
        }
    }

    bool operator()(const DescriptorFacts& facts) const
    {
        switch (m_kind) {
        case Kind::Bibles: return facts.bibleYes;
        case Kind::OtherBooks: return facts.bibleNo;
        case Kind::Commentaries: return true;
        case Kind::OutsideCategories: return facts.bibleNo && !facts.categoriesLine;
        // Every "|name|" lies between the first bar and the last.
        case Kind::Category: return text::contains(facts.bars, m_needle);
        case Kind::Nothing: break;
        }
        return false;
    }

    /// A category's test: true, with the name it looks for between two bars.
    bool isCategory(std::string& name) const
    {
        if (m_kind != Kind::Category) {
            return false;
        }
        name = m_needle.substr(1, m_needle.size() - 2);
        return true;
    }

private:
    enum class Kind { Bibles, OtherBooks, Commentaries, OutsideCategories, Category, Nothing };
    Kind m_kind = Kind::Nothing;
    std::string m_needle;
};

}  // namespace

void ListModules(frmMain& w, int contour)
{
    w.List1[0].clear();
    w.List1[1].clear();
    w.SearchResultsListed = false;
    ++w.Listings;
    const std::string folder = ContourFolder(w, contour, true);
    // Descriptors are tested in their stored bytes: converting each to UTF-8 only to look
    // for ASCII was the largest part of a listing's own work.
    const ContourTest matches(w.Combo1, contour, true);
    CachedDescriptorReader reader(w.files, &w.Descriptors);
    std::vector<std::string> installed;
    std::vector<std::string> reserve;
    // The folder's modules are stamped by the names of its last listing while it is read.
    std::vector<std::string> names = reader.listModuleFolders(folder);
    NoteListedFolders(w, folder, names.size());
    reader.factsOfAll(
        folder, names, [&](std::size_t i, const std::optional<ModuleFacts>& descriptor) {
            if (descriptor && matches(descriptor->facts)) {
                (descriptor->pane == 0 ? installed : reserve).push_back(std::move(names[i]));
            }
        });
    w.List1[0].assign(std::move(installed));
    w.List1[1].assign(std::move(reserve));
    ShowCounts(w);
}

std::vector<ContourEntries> ListContourEntries(
    frmMain& w, const std::vector<int>& contourList,
    const std::function<void(const std::string& name, std::uint8_t pane, std::string_view bytes)>&
        onRead)
{
    std::vector<ContourEntries> listed(contourList.size());
    if (contourList.empty()) {
        return listed;
    }
    ++w.Listings;
    const std::string folder = ContourFolder(w, contourList.front(), true);
    // The categories' names are looked up together in one pass over each descriptor's bars:
    // testing them one by one costs the number of categories times what each test reads,
    // which for many categories and modules in many of them is the list's length squared.
    std::vector<ContourTest> tests;
    std::vector<std::size_t> otherTests;
    std::vector<std::size_t> categoryTests;
    std::vector<std::string> categoryNames;
    tests.reserve(contourList.size());
    for (std::size_t i = 0; i < contourList.size(); ++i) {
        const ContourTest& test = tests.emplace_back(w.Combo1, contourList[i], true);
        std::string name;
        if (test.isCategory(name)) {
            categoryTests.push_back(i);
            categoryNames.push_back(std::move(name));
        } else {
            otherTests.push_back(i);
        }
    }
    BarredNames categories(std::move(categoryNames));
    CachedDescriptorReader reader(w.files, &w.Descriptors);
    const std::vector<std::string> names = w.services.fs.listSubfolders(folder);
    NoteListedFolders(w, folder, names.size());
    reader.factsOfAll(folder, names,
                      [&](std::size_t n, const std::optional<ModuleFacts>& descriptor) {
                          if (!descriptor) {
                              return;
                          }
                          const std::string& name = names[n];
                          if (onRead && descriptor->bytes) {
                              onRead(name, descriptor->pane, *descriptor->bytes);
                          }
                          const bool installed = descriptor->pane == 0;
                          const auto list = [&](std::size_t i) {
                              (installed ? listed[i].installed : listed[i].reserve).push_back(name);
                          };
                          for (const std::size_t i : otherTests) {
                              if (tests[i](descriptor->facts)) {
                                  list(i);
                              }
                          }
                          // The names between bars are all within the span from the first bar to
                          // the last.
                          categories.find(descriptor->facts.bars, '|',
                                          [&](std::size_t k) { list(categoryTests[k]); });
                      });
    return listed;
}

void ShowContourEntries(frmMain& w, ContourEntries entries)
{
    w.List1[0].clear();
    w.List1[1].clear();
    w.SearchResultsListed = false;
    w.List1[0].assign(std::move(entries.installed));
    w.List1[1].assign(std::move(entries.reserve));
    ShowCounts(w);
}

bool MatchesContour(const frmMain& w, int contour, std::string_view descriptor)
{
    return ContourTest(w.Combo1, contour, false)(ScanDescriptor(descriptor));
}

bool FactsMatchContour(const frmMain& w, int contour, const DescriptorFacts& facts)
{
    return ContourTest(w.Combo1, contour, true)(facts);
}

std::string CountCaption(int list, int count, int marked)
{
    std::string caption =
        (list == 0 ? captions::Installed : captions::Reserve) + std::to_string(count);
    if (marked > 0) {
        caption +=
            captions::MarkedInTitleBefore + std::to_string(marked) + captions::MarkedInTitleAfter;
    }
    return caption;
}

void ShowCounts(frmMain& w)
{
    for (int list = 0; list < 2; ++list) {
        w.Label1[list].caption =
            CountCaption(list, w.List1[list].count(), w.List1[list].markedCount());
    }
}

}  // namespace vmu
