/*
 * Turns the options into a list of folder tasks and their counts. One random stream is drawn in a
 * fixed order, the modules kind by kind and then the dictionaries, while sets of used names keep
 * titles, short names and file names apart. Module and dictionary tasks carry a finished plan with
 * its own seed and build their content when they are run; the other folders are built during
 * planning. The user folder has to follow the modules, because it refers to a Bible chosen among
 * them. Adding, dropping or moving a draw changes what is drawn after it.
 */
#include "tools/sample_library_planner.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/path_join.h"
#include "tools/sample_dictionary_files.h"
#include "tools/sample_host_stand_in.h"
#include "tools/sample_module_folder.h"
#include "tools/sample_names.h"
#include "tools/sample_plans.h"
#include "tools/sample_random.h"
#include "tools/sample_titles.h"
#include "tools/sample_tree_files.h"
#include "tools/sample_unique_names.h"
#include "tools/sample_word_stock.h"

namespace vmu::sample {
namespace {

constexpr int kObsoleteEvery = 50;

/// A module title made unique, with what it was made from.
struct Title {
    std::string text;
    std::string base;  // the text before any number that sets it apart
    // The short name before it is made unique; planModule does that in a separate set.
    std::string shortBase;
};

/// Decides, in an order fixed by the seed, everything that must be unique or counted across
/// the tree; each folder is built later from its own plan.
class LibraryPlanner {
public:
    LibraryPlanner(const TreeLayout& layout, const SampleLibrary::Options& options)
        : m_layout(layout), m_options(options), m_random(options.seed)
    {
        // These names are taken before any module is planned, so that no module folder can be
        // given one of them.
        for (std::string_view folder : kFixedFolders) {
            m_folderNames.take(folder);
        }
        // The obsolete categories key turns up once in every 50 categorised modules, from
        // an early one on, so that even a library of a few hundred modules has it.
        m_obsoleteAt = m_random.below(20);
    }

    // Call this once per planner, since it moves the finished plan out.
    LibraryPlan plan()
    {
        if (m_options.withCategories) {
            addJob(categoryList(m_layout.root));
        }
        // Bibles have first claim on titles and folder names; a later module that wants a name
        // already in use has to differ.
        planModules(ModuleKind::Bible, m_options.bibles);
        planModules(ModuleKind::Other, m_options.otherBooks);
        planModules(ModuleKind::Commentary, m_options.commentaries);
        if (m_options.largeDescriptorBytes > 0) {
            // Planned after the other modules, so that asking for it leaves their plans as they
            // were. It is installed whatever the reserve share is.
            planModule(ModuleKind::Other, false,
                       static_cast<std::size_t>(m_options.largeDescriptorBytes));
        }
        planDictionaries();
        planUser();
        addJob(fontsFolder(m_layout.root));
        if (m_options.hostStandIn && kHostStandInPossible) {
            addJob(hostStandIn(m_layout.root, m_options.userName));
        }
        return std::move(m_plan);
    }

private:
    void addJob(FolderJob job)
    {
        // The job is captured ready-made and returned as a copy, so the task gives the same job
        // however often it is run.
        m_plan.tasks.push_back([job = std::move(job)] { return job; });
    }

    /// Which of count items go to reserve: an exact share, at places the seed decides.
    std::vector<bool> reservePlaces(int count)
    {
        const int reserve = SampleLibrary::reserveCount(count, m_options.reserveShare);
        std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            order[static_cast<std::size_t>(i)] = i;
        }
        std::vector<bool> places(order.size(), false);
        // A partial shuffle: step i swaps a random item from i..count-1 into place i and marks it,
        // so no item is marked twice. With count 5 and reserve 1, a draw of 3 swaps items 0 and 3
        // and marks place 3. The loop needs reserve to be no more than count.
        for (int i = 0; i < reserve; ++i) {
            const int j = i + m_random.below(count - i);
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
            places[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = true;
        }
        return places;
    }

    void planModules(ModuleKind kind, int count)
    {
        // The places are settled before the first module is planned, so the share stays exact
        // whatever the modules draw for themselves.
        const std::vector<bool> reserve = reservePlaces(count);
        for (int i = 0; i < count; ++i) {
            planModule(kind, reserve[static_cast<std::size_t>(i)], 0);
        }
    }

    Title makeTitle(ModuleKind kind, bool russian)
    {
        TitleDraft draft = drawTitle(m_random, kind, russian);
        // This must read draft.base before the next line moves it away. A number added here stays
        // out of base and shortBase, so the folder and short names get numbers of their own only
        // when they clash themselves.
        std::string text = m_titles.unique(draft.base, titleNumberSeparator(kind, russian));
        return {std::move(text), std::move(draft.base), std::move(draft.shortBase)};
    }

    std::string folderNameFor(ModuleKind kind, const Title& title, const std::string& shortName)
    {
        // Bibles go by their abbreviations more often than books do.
        const int style = m_random.below(10);
        // Of the ten styles, a Bible uses 0-4 for the abbreviation, 5-6 for one word, 7-8 for two
        // words with a space and 9 for two with an underscore. For the other kinds the ranges are
        // 0-2, 3-4, 5-8 and 9.
        const int abbreviated = kind == ModuleKind::Bible ? 5 : 3;
        std::string base;
        if (style < abbreviated) {
            base = nameSafe(shortName);
        } else if (style < abbreviated + 2) {
            base = leadingWords(title.base, "", 1);
        } else if (style < 9) {
            base = leadingWords(title.base, " ", 2);
        } else {
            base = leadingWords(title.base, "_", 2);
        }
        // A title or short name without a single name-safe character leaves nothing to name the
        // folder by.
        if (base.empty()) {
            base = "Module";
        }
        // One set serves the root and the commentaries folder, so a folder name is not repeated
        // even between the two.
        return m_folderNames.unique(base, separatorFor(base));
    }

    // Returns an empty string when the module is to have no categories. Bibles, and all modules
    // when categories are switched off, leave before anything is drawn, so withCategories also
    // changes the random numbers that follow.
    std::string categoriesLine(ModuleKind kind)
    {
        if (!m_options.withCategories || kind == ModuleKind::Bible) {
            return {};
        }
        std::vector<std::string_view> chosen;
        if (kind == ModuleKind::Commentary) {
            if (m_random.chance(1, 2)) {
                return {};
            }
            chosen.push_back(kCommentaryCategory);
        } else {
            if (m_random.chance(1, 4)) {
                return {};
            }
            chosen.push_back(m_random.pick(Names(kCategories)));
        }
        if (m_random.chance(1, 3)) {
            const std::string_view second = m_random.pick(Names(kCategories));
            // The second draw can hit the first category again; the module then keeps just the
            // one.
            if (second != chosen.front()) {
                chosen.push_back(second);
            }
        }
        // The counter moves only for modules that get a line here. With m_obsoleteAt at 7, the
        // 8th, 58th and 108th of them use the old key.
        const bool obsolete = m_categorised++ % kObsoleteEvery == m_obsoleteAt;
        std::string line = obsolete ? "Cathegories = :" : "Categories = |";
        // Two categories A and B give "Categories = |A|B|".
        for (std::string_view name : chosen) {
            line.append(name);
            line.push_back('|');
        }
        return line;
    }

    std::string languageLine(bool russian)
    {
        // One module in six, on average, has no language line.
        if (m_random.chance(1, 6)) {
            return {};
        }
        const std::string_view language = russian ? m_random.pick(Names(kRussianLanguages))
                                                  : m_random.pick(Names(kEnglishLanguages));
        return "// Language = " + std::string(language);
    }

    /// A module folder; a positive descriptorBytes makes the one large descriptor.
    void planModule(ModuleKind kind, bool reserve, std::size_t descriptorBytes)
    {
        ModulePlan plan;
        plan.kind = kind;
        plan.reserve = reserve;
        plan.descriptorBytes = descriptorBytes;
        // The odds of a Russian module are 50% for Bibles, 70% for other books and 80% for
        // commentaries.
        switch (kind) {
        case ModuleKind::Bible: plan.russian = m_random.chance(1, 2); break;
        case ModuleKind::Other: plan.russian = m_random.chance(7, 10); break;
        case ModuleKind::Commentary: plan.russian = m_random.chance(4, 5); break;
        }
        const Title title = makeTitle(kind, plan.russian);
        plan.title = title.text;
        plan.shortName = m_shortNames.unique(title.shortBase, "");
        // Made from the title's base but from the unique short name, so an abbreviated folder name
        // can already carry the number of the short name.
        const std::string folderName = folderNameFor(kind, title, plan.shortName);
        plan.folder = JoinPath(
            kind == ModuleKind::Commentary ? m_layout.commentaries : m_layout.root, folderName);
        // The kind is tested first, so only Bibles use up a random number here.
        plan.apocrypha = kind == ModuleKind::Bible && m_random.chance(1, 8);
        // The large module has a fixed category and skips categoriesLine, which leaves the count
        // for the obsolete key untouched.
        if (descriptorBytes == 0) {
            plan.categories = categoriesLine(kind);
        } else if (m_options.withCategories) {
            plan.categories = "Categories = |Проповеди|";
        }
        plan.language = languageLine(plan.russian);
        // The folder's later draws start from this seed, so the content of one module cannot shift
        // the plan of the next.
        plan.seed = m_random.next();

        // The plan is moved into the task and must not be read below. The options are held by
        // reference to the caller's object, not to the planner, which is gone by the time the
        // tasks run.
        m_plan.tasks.push_back(
            [&options = m_options, plan = std::move(plan)] { return moduleFolder(plan, options); });
        ++(reserve ? m_plan.reserveModules : m_plan.installedModules);
        // Keeps the first match only. The local folderName is used because the plan has been moved
        // from.
        if (!reserve && kind == ModuleKind::Bible && m_userBible.empty() &&
            folderName.find(' ') == std::string::npos) {
            m_userBible = folderName;
        }
    }

    void planDictionaries()
    {
        const std::vector<bool> reserve = reservePlaces(m_options.dictionaries);
        for (int i = 0; i < m_options.dictionaries; ++i) {
            planDictionary(reserve[static_cast<std::size_t>(i)]);
        }
    }

    void planDictionary(bool reserve)
    {
        DictionaryPlan plan;
        plan.russian = m_random.chance(3, 5);
        const DictionaryTitleDraft draft = drawDictionaryTitle(m_random, plan.russian);
        plan.title = m_dictionaryTitles.unique(draft.base, plan.russian ? ", том " : ", vol. ");

        std::string nameBase;
        const int style = m_random.below(4);
        // Style 0 falls through to the single leading word when the title has no qualifier.
        if (style == 0 && !draft.qualifier.empty()) {
            nameBase = nameSafe(draft.qualifier);
        } else if (style <= 1) {
            nameBase = leadingWords(draft.base, "", 1);
        } else if (style == 2) {
            nameBase = leadingWords(draft.base, " ", 2);
        } else {
            nameBase = initialsOf(draft.base);
        }
        // Installed and reserve dictionaries share this set, which keeps their pages apart in the
        // one folder that holds both.
        const std::string name = m_dictionaryNames.unique(nameBase, separatorFor(nameBase));
        plan.indexPath =
            JoinPath(reserve ? m_layout.dictionaryReserve : m_layout.dictionaries, name + ".idx");
        // The page goes to the main dictionaries folder even when the index is in reserve.
        plan.pagePath = JoinPath(m_layout.dictionaries, name + ".htm");
        plan.seed = m_random.next();

        m_plan.tasks.push_back([plan = std::move(plan)] { return dictionaryFiles(plan); });
        ++(reserve ? m_plan.reserveDictionaries : m_plan.installedDictionaries);
    }

    void planUser()
    {
        if (m_options.userName.empty()) {
            // "RST" is the fallback when no installed Bible has a folder name without a space.
            return;
        }
        // The user's tabs open the first installed Bible whose folder name has no space.
        addJob(userFolder(m_layout.root, m_options.userName,
                          m_userBible.empty() ? std::string("RST") : m_userBible));
    }

    const TreeLayout& m_layout;
    const SampleLibrary::Options& m_options;
    // The single stream behind all planning decisions; the order of calls on it is part of the
    // result.
    Random m_random;
    LibraryPlan m_plan;
    UniqueNames m_titles;
    UniqueNames m_shortNames;
    UniqueNames m_folderNames;
    UniqueNames m_dictionaryTitles;
    UniqueNames m_dictionaryNames;
    int m_categorised = 0;
    // Position within each run of kObsoleteEvery categorised modules, in 0..19.
    int m_obsoleteAt = 0;
    std::string m_userBible;
};

}  // namespace

LibraryPlan planLibrary(const TreeLayout& layout, const SampleLibrary::Options& options)
{
    // The planner is a temporary, so tasks may hold plans by value and the caller's options by
    // reference, but nothing that belongs to the planner.
    return LibraryPlanner(layout, options).plan();
}

}  // namespace vmu::sample
