#include "tools/sample_library.h"

#include <algorithm>
#include <string>

#include "tools/sample_folder_writer.h"
#include "tools/sample_library_planner.h"
#include "tools/sample_tree_layout.h"

namespace vmu {

SampleLibrary::Options SampleLibrary::Options::forModules(int total)
{
    total = std::max(total, 0);
    Options options;
    options.bibles = (total * 15 + 50) / 100;
    options.commentaries = (total * 15 + 50) / 100;
    options.otherBooks = total - options.bibles - options.commentaries;
    options.dictionaries = std::min(total / 5, 2000);
    return options;
}

int SampleLibrary::reserveCount(int count, int reserveShare)
{
    if (count <= 0) {
        return 0;
    }
    const long long share = std::clamp(reserveShare, 0, 100);
    return static_cast<int>((static_cast<long long>(count) * share + 50) / 100);
}

bool SampleLibrary::write(IFileSystem& fs, const std::string& root, const Options& options)
{
    Summary summary;
    return write(fs, root, options, summary);
}

bool SampleLibrary::write(IFileSystem& fs, const std::string& root, const Options& options,
                          Summary& summary)
{
    summary = Summary{};
    if (root.empty()) {
        return false;
    }
    const sample::TreeLayout layout(root);
    if (!sample::makeTreeFolders(layout)) {
        return false;
    }
    const sample::LibraryPlan plan = sample::planLibrary(layout, options);
    sample::FolderWriter writer(fs);
    const bool ok = writer.run(plan.tasks);
    summary.installedModules = plan.installedModules;
    summary.reserveModules = plan.reserveModules;
    summary.installedDictionaries = plan.installedDictionaries;
    summary.reserveDictionaries = plan.reserveDictionaries;
    summary.files = writer.files();
    summary.bytes = writer.bytes();
    return ok;
}

}  // namespace vmu
